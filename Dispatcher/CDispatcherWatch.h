#pragma once
#include <ctime>
#include <optional>

#include "CDispatcherLog.h"
#include "CDispatcherSession.h"
#include "store/CSchedulerRunStateFile.h"
#include "manager/ISchedulerClock.h"

// Watches a started run to its end, copying its output into the log. At the end of its window
// (when its trigger asks for that), or when the dispatcher is asked to stop (SIGTERM, SIGINT or
// SIGHUP, as Terminate sends), the run's leader, the console runner, gets SIGTERM and stops the
// run as Ctrl+C does; after the grace every process of the session gets SIGKILL, again and again
// until none is left. The run ends when its leader has ended and its session is empty.
class CDispatcherWatch
{
public:
    CDispatcherWatch(CDispatcherSession& session, CDispatcherLog& log, const ISchedulerClock& clock)
        : m_session(session), m_log(log), m_clock(clock)
    {
    }

    // tStopAt: the end of the window on the dispatcher's clock, when the run is stopped then.
    // Returns how the run ended; its exit code is the session's.
    CSchedulerRunStateFile::CEnd Watch(std::optional<std::time_t> tStopAt, int nGraceSeconds);

private:
    // Waits up to nWaitMs for output and copies what there is; closes the pipe at its end.
    void CopyOutput(int nWaitMs);

    CDispatcherSession& m_session;
    CDispatcherLog& m_log;
    const ISchedulerClock& m_clock;
};
