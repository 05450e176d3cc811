#pragma once
#include <ctime>

#include "CSchedulerTaskRecord.h"
#include "CString.h"
#include "ISchedulerRunState.h"
#include "PlatformTypes.h"

// A task's status, the first of these that holds: running, disabled, not scheduled (no
// application), no valid triggers (none that is valid and time-based: start-up, logon and idle
// triggers never fire here), no more runs (no valid trigger occurs after now), has not run,
// ready. "Terminated" is never given: a run that ended is simply not running.
class CSchedulerTaskStatus
{
public:
    static constexpr DWORD SCHED_S_TASK_READY = 0x00041300;
    static constexpr DWORD SCHED_S_TASK_RUNNING = 0x00041301;
    static constexpr DWORD SCHED_S_TASK_DISABLED = 0x00041302;
    static constexpr DWORD SCHED_S_TASK_HAS_NOT_RUN = 0x00041303;
    static constexpr DWORD SCHED_S_TASK_NO_MORE_RUNS = 0x00041304;
    static constexpr DWORD SCHED_S_TASK_NOT_SCHEDULED = 0x00041305;
    static constexpr DWORD SCHED_S_TASK_TERMINATED = 0x00041306;
    static constexpr DWORD SCHED_S_TASK_NO_VALID_TRIGGERS = 0x00041307;

    static DWORD Of(const CSchedulerTaskRecord& record, const ISchedulerRunState& runState, std::time_t tNow);
    // "Unknown" for any other value, "terminated" included.
    static CString GetText(DWORD dwStatus);
    // Valid and of a kind that fires here.
    static bool IsRunnable(const CSchedulerTrigger& trigger);
};
