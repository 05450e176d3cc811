#pragma once
#include <cstddef>
#include <string_view>

#include "CString.h"

// The output file of a script: opened for appending, so that every write lands at the end even
// when several connections write the same file. Each Write goes straight to write(2) with the
// whole statements its caller gathered, so a failure (a full disk, an I/O error, the size limit)
// shows at the write that met it. That write's bytes are cut off again, so the file ends with
// its last whole statement, and from then on the file takes nothing more: a later, smaller write
// that would still fit must not land behind the gap. Failures return the errno value; the
// caller turns it into its library's exception.
class CZxDumpFile
{
public:
    // What keeps a run from writing a script at a path: nError is 0 when nothing does, else the
    // errno of the file (bFolder false) or of its folder, strFolder (bFolder true).
    struct CUnwritable
    {
        int nError = 0;
        bool bFolder = false;
        CString strFolder;
    };

    // Finds, without touching an existing file's bytes or time, whether Open could write the
    // file at strPath anew: an existing file must open for writing, and its folder must take a
    // new file.
    static CUnwritable CheckWritable(const CString& strPath);

    CZxDumpFile() = default;
    CZxDumpFile(const CZxDumpFile&) = delete;
    CZxDumpFile& operator=(const CZxDumpFile&) = delete;
    // Closes without asking: a file that matters is closed by Close, which reports.
    ~CZxDumpFile();

    // Creates the file when missing; bTruncate empties it. 0 or errno.
    int Open(const CString& strPath, bool bTruncate);
    // Writes all the bytes (retrying short writes). 0 or errno; EBADF when not open; the first
    // failure's errno again, with nothing written, after any failure.
    int Write(std::string_view bytes);
    // Puts what was written on the device, where delayed write errors show. 0 or errno; a file
    // that cannot be synced (a pipe, a terminal) answers 0.
    int Sync();
    // Closes the file: 0 or errno (some file systems report a failed write only here).
    int Close();
    bool IsOpen() const { return m_nFile >= 0; }
    // The errno of the first failure since Open; 0 while every call succeeded.
    int GetError() const { return m_nError; }

private:
    int Fail(int nError);
    // Removes the last nWritten bytes, the part of a statement written before the failure.
    void CutBack(std::size_t nWritten) const;

    int m_nFile = -1;
    int m_nError = 0;
};
