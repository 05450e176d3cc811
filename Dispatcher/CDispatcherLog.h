#pragma once
#include <cstddef>
#include <ctime>
#include <sys/types.h>

#include "CString.h"

// A task's log, "<id>.log" beside the task (0600): the dispatcher's own lines and, in between,
// the run's output as it comes. It is capped: once it has reached its size at the end of a line
// (or a whole megabyte past it, for a line that never ends), it is renamed "<id>.log.1" over the
// older one and started again, during a run too, so two files hold at most twice the cap.
class CDispatcherLog
{
public:
    static constexpr off_t MAX_BYTES = 10 * 1024 * 1024;

    // Opens the log for appending, making it when missing; throws CSchedulerException naming it.
    explicit CDispatcherLog(CString strPath, off_t nMaxBytes = MAX_BYTES);
    CDispatcherLog(const CDispatcherLog&) = delete;
    CDispatcherLog& operator=(const CDispatcherLog&) = delete;
    ~CDispatcherLog();

    // One line of the dispatcher's: its text after the moment, then a line break.
    void WriteLine(std::time_t tMoment, const CString& strText);
    // Bytes of the run's output as they came.
    void Write(const char* pBytes, std::size_t nBytes);

private:
    void Open();
    void Append(const char* pBytes, std::size_t nBytes);
    void RotateIfFull(bool bAtLineEnd);

    CString m_strPath;
    off_t m_nMaxBytes;
    int m_hFile = -1;
    off_t m_nSize = 0;
    // The run's last line has not ended: a line of ours starts on a fresh one.
    bool m_bInLine = false;
};
