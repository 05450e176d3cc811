#pragma once
#include <sys/types.h>

#include "CSchedulerTaskStore.h"
#include "ISchedulerRunState.h"

// The runs of each task in its "<id>.state" file of the task store: "Started=<seconds>" for the
// last start and, while a run lasts, "Pid=<process id>" of its first process. A run counts as
// running while that process exists, so a dispatcher killed with its run never leaves a task
// running for ever. A missing or unreadable file means no run.
class CSchedulerRunStateFile : public ISchedulerRunState
{
public:
    struct CState
    {
        std::optional<std::time_t> tLastStarted;
        std::optional<pid_t> nPid;
        bool operator==(const CState&) const = default;
    };

    explicit CSchedulerRunStateFile(const CSchedulerTaskStore& store) : m_store(store) {}

    bool IsRunning(const CString& strId) const override;
    std::optional<std::time_t> GetLastStarted(const CString& strId) const override;

    CState Read(const CString& strId) const;
    // Replaces the file (temporary file and rename, 0600); throws CSchedulerException.
    void Write(const CString& strId, const CState& state) const;

private:
    const CSchedulerTaskStore& m_store;
};
