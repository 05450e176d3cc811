#pragma once
#include <mutex>

#include "CString.h"
#include "PlatformTypes.h"

// The log file of one run. The file stays locked while the run lasts, so a second run at the
// same time never truncates it: that run writes a file of its own instead, named as when each
// run keeps its log. A log that cannot be opened leaves the run without one.
class CPmxRunLog
{
public:
    CPmxRunLog() = default;
    CPmxRunLog(const CPmxRunLog&) = delete;
    CPmxRunLog& operator=(const CPmxRunLog&) = delete;
    ~CPmxRunLog();

    // Creates the folder with its parents; opens "<folder><file name>" truncated, or, with
    // bEachRun (or when that file is another run's), "<folder><start time>_<session>.log".
    void Open(const CString& strFolder, const CString& strFileName, const CString& strSessionName, BOOL bEachRun);
    // "[time]: text" as one UTF-8 line; nothing when no log is open.
    void WriteLine(const CString& strText);
    void Close();
    BOOL IsOpen() const { return m_hFile >= 0; }
    const CString& GetFileName() const { return m_strFileName; }

    // The local time as the log and the file names show it.
    static CString FormatNow(const char* pszFormat);

private:
    // Opens and locks the file; FALSE when it is locked by another run or cannot be opened.
    BOOL OpenLocked(const CString& strPath, BOOL bExclusiveName);

    std::mutex m_lock;
    int m_hFile = -1;
    CString m_strFileName;
};
