#pragma once
#include <string_view>

#include "CString.h"

// The output file of a script: opened for appending, so that every write lands at the end even
// when several connections write the same file. Failures return the errno value; the caller
// turns it into its library's exception.
class CZxDumpFile
{
public:
    CZxDumpFile() = default;
    CZxDumpFile(const CZxDumpFile&) = delete;
    CZxDumpFile& operator=(const CZxDumpFile&) = delete;
    ~CZxDumpFile();

    // Creates the file when missing; bTruncate empties it. 0 or errno.
    int Open(const CString& strPath, bool bTruncate);
    // Writes all the bytes (retrying short writes). 0 or errno; EBADF when not open.
    int Write(std::string_view bytes);
    void Close() noexcept;
    bool IsOpen() const { return m_nFile >= 0; }

private:
    int m_nFile = -1;
};
