#pragma once
#include "store/CSchedulerRunStateFile.h"
#include "store/CSchedulerTaskStore.h"
#include "CString.h"

// Starts a task's run now and stops a running one, for the scheduler step. A run started here
// goes through the dispatcher, as a scheduled one does, so it is checked, logged, recorded and
// stopped the same way; the program waits for neither.
class CSchedulerRunControl
{
public:
    // strDispatcher: the absolute path of Orvane_Sched beside the running program.
    CSchedulerRunControl(const CSchedulerRunStateFile& runState, CString strDispatcher);

    // Starts "Orvane_Sched run <id>" detached: in a session of its own, its input and output
    // /dev/null, outliving the program. Throws CSchedulerException when it could not be started.
    void Start(const CString& strId) const;
    // Stops the whole run: SIGTERM to its dispatcher, which stops the session as at the end of
    // its time; with no dispatcher alive SIGTERM to the run's leader, and with no leader left
    // SIGKILL to every process of the session. A task that is not running is left alone.
    void Stop(const CString& strId) const;

private:
    // Whether the process with that pid is the one started at nStartTicks.
    bool IsAlive(pid_t nPid, std::uint64_t nStartTicks) const;

    const CSchedulerRunStateFile& m_runState;
    CString m_strDispatcher;
};
