#pragma once
#include <cstdint>
#include <sys/types.h>

#include "CSchedulerProcessTable.h"
#include "CSchedulerTaskStore.h"
#include "ISchedulerRunState.h"

// The runs of each task in its "<id>.state" file of the task store, written by the dispatcher:
// the last start, the run's session (the pid of its first process, the leader, is the session's
// id), the leader's start time and the boot, the dispatcher that watches it, and once it ended
// the end time, exit code and how it ended. A run counts as running while a process of its
// session lives, so a dispatcher killed with its run never leaves a task running for ever, and
// a later process that got the leader's pid is never taken for it. A missing or unreadable file
// means no run. Its lines: Started, Pid, Due, LeaderStart, Boot, Dispatcher, DispatcherStart,
// Ended, ExitCode and End, each "key=value", those that are known.
class CSchedulerRunStateFile : public ISchedulerRunState
{
public:
    enum class CEnd
    {
        None,            // still running, or ended unseen
        Finished,
        StoppedAtEnd,    // at the end of its trigger's window
        StoppedByUser,
        NotStarted,      // its script or working folder was missing
    };

    struct CState
    {
        std::optional<std::time_t> tLastStarted;
        std::optional<pid_t> nPid;
        // The latest due moment a fire started or refused: the guard starts none at or before it.
        std::optional<std::time_t> tDue = {};
        std::optional<std::uint64_t> nLeaderStart = {};
        CString strBootId = {};
        std::optional<pid_t> nDispatcherPid = {};
        std::optional<std::uint64_t> nDispatcherStart = {};
        std::optional<std::time_t> tEnded = {};
        std::optional<int> nExitCode = {};
        CEnd end = CEnd::None;
        bool operator==(const CState&) const = default;
    };

    explicit CSchedulerRunStateFile(const CSchedulerTaskStore& store,
                                    CSchedulerProcessTable processes = CSchedulerProcessTable());

    bool IsRunning(const CString& strId) const override;
    std::optional<std::time_t> GetLastStarted(const CString& strId) const override;
    std::optional<int> GetLastExitCode(const CString& strId) const override;

    CState Read(const CString& strId) const;
    // Replaces the file (temporary file and rename, 0600); throws CSchedulerException.
    void Write(const CString& strId, const CState& state) const;
    // A process of the state's session lives, on the same boot, started no earlier than the
    // leader. Without a recorded leader start, the leader alone counts.
    bool IsRunning(const CState& state) const;
    const CSchedulerProcessTable& GetProcesses() const { return m_processes; }
    // The text of an end in the log and the state file: "finished", "stopped at the end of its
    // time", "stopped by the user", "not started".
    static CString GetEndText(CEnd end);

private:
    const CSchedulerTaskStore& m_store;
    CSchedulerProcessTable m_processes;
};
