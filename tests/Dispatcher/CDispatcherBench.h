#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CEnvGuard.h"
#include "process/CProcess.h"
#include "crontab/CSchedulerCrontabProgram.h"
#include "manager/CSchedulerManager.h"
#include "store/CSchedulerRunStateFile.h"
#include "manager/CSchedulerSystemClock.h"
#include "store/CSchedulerTaskStore.h"
#include "triggers/CSchedulerTrigger.h"
#include "CTempFolder.h"

// Orvane_Sched as cron starts it, for a test fixture to hold: under "env -i" with HOME, LOGNAME and PATH, its task store
// under that HOME in a temporary folder, a fake `crontab` and `loginctl` first in PATH. Tasks are
// made through the real manager (XDG_DATA_HOME points at the same store for it), with the real
// run script, which starts a fake Orvane_Cons from the task's program folder. The fake records
// its arguments, environment and working folder, prints, and behaves as the file "behaviour"
// in its folder says (shell variables): EXIT, SLEEP (seconds), IGNORE_TERM=1 (else SIGTERM ends
// it with 3), GRANDCHILD=1 (a child in a process group of its own that ignores SIGTERM too),
// PRINT_BYTES (that many bytes of numbered lines).
class CDispatcherBench
{
public:
    struct CResult
    {
        int nExitCode = -1;
        std::string strOutput;
        std::string strErrors;
    };

    CDispatcherBench();
    ~CDispatcherBench();

    // A task "T" running the session "S" through the fake, from the program folder, working in
    // "work"; its id.
    CString MakeTask(const std::vector<CSchedulerTrigger>& triggers, DWORD dwFlags = 0,
                     const std::string& strProgramFolder = "program");
    static CSchedulerTrigger DailyAt(WORD wHour, WORD wMinute);
    void SetBehaviour(const std::string& strVariables) const;
    // Lines of a fake loginctl's answer: its standard output and exit code.
    void SetLogind(const std::string& strOutput, int nExitCode) const;

    // "env -i" with cron's variables (and the extra "NAME=value" texts), then Orvane_Sched.
    std::string Command(const std::vector<std::string>& arguments, const std::string& strExtra = {}) const;
    CResult RunDispatcher(const std::vector<std::string>& arguments, const std::string& strExtra = {}) const;
    // Started in the background; its output goes to files read by Finish.
    void StartDispatcher(CProcess& process, const std::vector<std::string>& arguments) const;
    CResult Finish(CProcess& process) const;

    CSchedulerRunStateFile::CState State() const { return m_runs.Read(m_strId); }
    // Waits (bounded) until the state says the run ended / started (with a leader other than the
    // last run's).
    bool WaitForEnd() const;
    bool WaitForStart(std::optional<pid_t> nLastLeader = std::nullopt) const;
    std::string Log() const;
    std::string Recorded(const std::string& strName) const;
    bool WasStarted() const;
    std::string LoginName() const;

    CTempFolder m_folder;
    CEnvGuard m_dataHome;
    CEnvGuard m_path;
    CSchedulerTaskStore m_store;
    CSchedulerRunStateFile m_runs;
    CSchedulerCrontabProgram m_crontab;
    CSchedulerSystemClock m_clock;
    std::unique_ptr<CSchedulerManager> m_pManager;
    CString m_strId;
};
