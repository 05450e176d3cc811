#pragma once

#include "CSchedulerOccurrenceDays.h"
#include "triggers/CSchedulerTrigger.h"

#include <cstdint>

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
    // A due wall minute and the wall minute its window ends at.
    struct CWallHit
    {
        std::int64_t nWall = 0;
        std::int64_t nWindowEnd = 0;
    };

    // The latest due wall minute from nLowest to nWall, and the first one from nWall on.
    std::optional<CWallHit> LatestFrom(std::int64_t nWall, std::int64_t nLowest) const;
    std::optional<CWallHit> FirstFrom(std::int64_t nWall) const;
    static void Keep(std::optional<CWallHit>& best, CWallHit hit, bool bEarliest);
    static CSchedulerDueMoment MomentOf(const CWallHit& hit);

    CSchedulerOccurrenceDays m_days;
    bool m_bOccurs = false;
    // In minutes: the start time in its day, the repetition interval (0: none), the window
    // and the offset of the last repetition from the start.
    std::int64_t m_nStart = 0;
    std::int64_t m_nInterval = 0;
    std::int64_t m_nDuration = 0;
    std::int64_t m_nLastRepetition = 0;
};
