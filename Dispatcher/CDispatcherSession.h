#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "store/CSchedulerProcessTable.h"
#include "CString.h"

// One run as a process session of its own: the child calls setsid, so every process the run
// starts, however deep, stays in the session (none of the program's opens one of its own) and
// can be found and stopped. Its input is /dev/null; its output and errors go to a pipe that the
// dispatcher copies into the log. The dispatcher is the session's subreaper, so processes
// orphaned inside the run are reaped here rather than left as zombies.
class CDispatcherSession
{
public:
    explicit CDispatcherSession(const CSchedulerProcessTable& processes) : m_processes(processes) {}
    CDispatcherSession(const CDispatcherSession&) = delete;
    CDispatcherSession& operator=(const CDispatcherSession&) = delete;
    ~CDispatcherSession();

    // Makes this process the subreaper of what it starts; done once, before Start.
    static void BecomeSubreaper();
    // Forks the run: "/bin/sh <script>" in the working folder with the environment. Throws
    // CSchedulerException with the cause when the child could not get as far as the shell.
    void Start(const CString& strScript, const CString& strFolder, const std::vector<std::string>& environment);

    pid_t GetLeader() const { return m_nLeader; }
    std::uint64_t GetLeaderStart() const { return m_nLeaderStart; }
    // The read end of the output pipe (non-blocking), -1 once it was closed.
    int GetOutput() const { return m_hOutput; }
    void CloseOutput();
    // Reaps every child that ended; true once the leader has been reaped.
    bool Reap();
    // The leader's status: its exit code, or 128+n for signal n.
    int GetExitCode() const { return m_nExitCode; }
    // SIGTERM to the leader while it lives.
    void TerminateLeader() const;
    // SIGKILL to every process of the session.
    void KillAll() const;
    bool IsEmpty() const;

private:
    const CSchedulerProcessTable& m_processes;
    pid_t m_nLeader = -1;
    std::uint64_t m_nLeaderStart = 0;
    int m_hOutput = -1;
    bool m_bLeaderReaped = false;
    int m_nExitCode = 0;
};
