#pragma once

#include "CSchedulerTrigger.h"

#include <ctime>
#include <optional>

// A moment a trigger makes due, with the end of its window (the occurrence's start plus the
// trigger's duration; the moment itself when the trigger has no duration). The dispatcher stops
// a run at the window's end when the trigger asks for it.
struct CSchedulerDueMoment
{
    std::time_t tMoment = 0;
    std::time_t tWindowEnd = 0;
    bool operator==(const CSchedulerDueMoment&) const = default;
};

// The occurrence rules of one trigger in local time (TZ), pure: the clock is always passed in,
// so the guard that cron calls, the task status and the tests ask the same function. Only the
// time-based kinds occur; start-up, logon and idle triggers never do.
class CSchedulerOccurrence
{
public:
    // How late a start may come: cron may fire a line late (a busy machine, a jump forward).
    static constexpr std::time_t MAX_LATENESS_SECONDS = 60 * 60;

    explicit CSchedulerOccurrence(const CSchedulerTrigger& trigger);

    // The guard: the latest due moment at or before tNow, if it is at most an hour old and later
    // than the last moment started for the task; none otherwise.
    std::optional<CSchedulerDueMoment> DueAt(std::time_t tNow, std::optional<std::time_t> tLastStarted) const;

    // The first due moment strictly after t; none when the trigger is spent or never occurs.
    std::optional<CSchedulerDueMoment> NextAfter(std::time_t t) const;

private:
    CSchedulerTrigger m_trigger;
};
