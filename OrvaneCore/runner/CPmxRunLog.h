#pragma once
#include <cstddef>
#include <mutex>

#include "CString.h"
#include "PlatformTypes.h"

// The log file of one run. The file stays locked while the run lasts, so a second run at the
// same time never truncates it: that run writes a file of its own instead, named as when each
// run keeps its log. Such a name holds the session's name, which may be longer than a file name
// can be: it is then cut and given a short hash of the whole name, as session files are. A run
// without its log would leave no trace of what it did, so a log that cannot be opened is an
// error that keeps the run from starting; after a failed write the log takes no more lines, so
// that it never holds a gap, and that one write tells the failure.
class CPmxRunLog
{
public:
    CPmxRunLog() = default;
    CPmxRunLog(const CPmxRunLog&) = delete;
    CPmxRunLog& operator=(const CPmxRunLog&) = delete;
    ~CPmxRunLog();

    // Creates the folder with its parents; opens "<folder><file name>" truncated, or, with
    // bEachRun (or when that file is another run's or cannot be opened),
    // "<folder><start time>_<session>.log". Throws CPlatformException naming the folder or the
    // last file tried and the system's cause.
    void Open(const CString& strFolder, const CString& strFileName, const CString& strSessionName, BOOL bEachRun);
    // "[time]: text" as one UTF-8 line; nothing when no log is open or a write failed before.
    // 0, or the errno of the write that failed, which only that call returns.
    int WriteLine(const CString& strText);
    void Close();
    BOOL IsOpen() const { return m_hFile >= 0; }
    const CString& GetFileName() const { return m_strFileName; }

    // The local time as the log and the file names show it.
    static CString FormatNow(const char* pszFormat);
    // The session's part of a log's file name, at most nMaxBytes UTF-8 bytes: the name, cut
    // with "~" and the hash of the whole name when longer, "/" and NUL made "_".
    static CString MakeSessionPart(const CString& strSessionName, std::size_t nMaxBytes);

private:
    // The file of its own that a run gets when each run keeps its log or the shared file is
    // another run's: the first of "<stem>.log", "<stem>_2.log", ... that does not exist yet.
    void OpenOwnFile(const CString& strFolder, const CString& strSessionName);
    // Opens and locks the file; FALSE when it is locked by another run (errno EEXIST) or cannot
    // be opened (errno says why).
    BOOL OpenLocked(const CString& strPath, BOOL bExclusiveName);
    // Removes the last nWritten bytes, the part of a line written before a failure, so that the
    // log ends with its last whole line.
    void CutBack(std::size_t nWritten) const;
    // The error that keeps the run from starting, with the text of nError.
    [[noreturn]] static void ThrowOpenError(int nTextId, const CString& strPath, int nError);

    std::mutex m_lock;
    int m_hFile = -1;
    bool m_bFailed = false;
    CString m_strFileName;
};
