/*
 * Works out a task's status from its record, its run state and the given time, and gives the
 * status its display text. Of tests the conditions in a fixed order and returns at the first that
 * holds, so the order decides which one is shown. IsRunnable picks the triggers that count.
 */
#include "CSchedulerTaskStatus.h"

#include <algorithm>

#include "rules/CSchedulerOccurrence.h"
#include "triggers/CSchedulerTriggerCheck.h"

DWORD CSchedulerTaskStatus::Of(const CSchedulerTaskRecord& record, const ISchedulerRunState& runState, std::time_t tNow)
{
    // Tested first, so a task disabled during a run still shows as running.
    if (runState.IsRunning(record.strId))
        return SCHED_S_TASK_RUNNING;
    if ((record.dwFlags & CSchedulerTaskRecord::TASK_FLAG_DISABLED) != 0)
        return SCHED_S_TASK_DISABLED;
    if (record.strApplication.IsEmpty())
        return SCHED_S_TASK_NOT_SCHEDULED;
    // An empty trigger list also ends here, as none_of is true for it.
    if (std::none_of(record.triggers.begin(), record.triggers.end(), &IsRunnable))
        return SCHED_S_TASK_NO_VALID_TRIGGERS;
    const auto OccursAgain = [tNow](const CSchedulerTrigger& trigger) {
        // IsRunnable goes first, so no occurrence is computed for an invalid or event trigger.
        return IsRunnable(trigger) && CSchedulerOccurrence(trigger).NextAfter(tNow).has_value();
    };
    const bool bMoreRuns = std::any_of(record.triggers.begin(), record.triggers.end(), OccursAgain);
    // A one-time task whose moment passed without a start ends here, not at "has not run".
    if (!bMoreRuns)
        return SCHED_S_TASK_NO_MORE_RUNS;
    if (!runState.GetLastStarted(record.strId).has_value())
        return SCHED_S_TASK_HAS_NOT_RUN;
    return SCHED_S_TASK_READY;
}

CString CSchedulerTaskStatus::GetText(DWORD dwStatus)
{
    switch (dwStatus)
    {
    case SCHED_S_TASK_READY: return u"Task is ready";
    case SCHED_S_TASK_RUNNING: return u"Task is running";
    case SCHED_S_TASK_DISABLED: return u"Task has been disabled";
    case SCHED_S_TASK_HAS_NOT_RUN: return u"Task has not been run";
    case SCHED_S_TASK_NO_MORE_RUNS: return u"Task has no more runs";
    case SCHED_S_TASK_NOT_SCHEDULED: return u"Task is not scheduled";
    case SCHED_S_TASK_NO_VALID_TRIGGERS: return u"Task has no valid triggers";
    default: return u"Unknown";
    }
}

bool CSchedulerTaskStatus::IsRunnable(const CSchedulerTrigger& trigger)
{
    // Relies on the kind numbers: 0 to 4 are time-based, 5 to 7 are events.
    return trigger.TriggerType <= CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW &&
           CSchedulerTriggerCheck::IsValid(trigger);
}
