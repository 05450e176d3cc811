#include "CSchedulerOccurrence.h"

#include "triggers/CSchedulerCalendar.h"
#include "CSchedulerLocalTime.h"
#include "triggers/CSchedulerTriggerCheck.h"

#include <algorithm>
#include <limits>

using Cal = CSchedulerCalendar;

namespace
{
constexpr std::int64_t NO_LIMIT = std::numeric_limits<std::int64_t>::max() / 4;

bool IsTimeKind(WORD wType)
{
    return wType <= CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW;
}
}

CSchedulerOccurrence::CSchedulerOccurrence(const CSchedulerTrigger& trigger)
    : m_days(trigger)
    , m_bOccurs(IsTimeKind(trigger.TriggerType) && (trigger.rgFlags & CSchedulerTrigger::FLAG_DISABLED) == 0
                && CSchedulerTriggerCheck::IsValid(trigger))
    , m_nStart(trigger.wStartHour * 60 + trigger.wStartMinute)
    , m_nInterval(trigger.MinutesInterval)
    , m_nDuration(trigger.MinutesDuration)
    , m_nLastRepetition(trigger.MinutesInterval == 0 ? 0 : (trigger.MinutesDuration - 1) / trigger.MinutesInterval * trigger.MinutesInterval)
{
}

std::optional<CSchedulerDueMoment> CSchedulerOccurrence::DueAt(std::time_t tNow, std::optional<std::time_t> tLastStarted) const
{
    if (!m_bOccurs)
        return std::nullopt;
    // Lateness is elapsed time, so the bounds are moments; the wall minutes searched cover them.
    // Later wall minutes never stand for earlier moments, so those up to the one shown just
    // before the oldest moment all stand for older ones; a time skipped by a jump forward at that
    // very moment stands for the jump and lies above it. After the clock was put back the wall
    // minutes shown within the hour reach beyond the one shown now.
    const std::time_t tOldest = tNow - MAX_LATENESS_SECONDS;
    const long lHighest = std::max(CSchedulerLocalTime::OffsetAt(tOldest), CSchedulerLocalTime::OffsetAt(tNow));
    const std::int64_t nHighest = Cal::FloorDiv(tNow + lHighest, 60);
    const std::int64_t nLowest = CSchedulerLocalTime::WallMinuteOf(tOldest - 1);
    for (auto hit = LatestFrom(nHighest, nLowest); hit; hit = LatestFrom(hit->nWall - 1, nLowest))
    {
        const CSchedulerDueMoment due = MomentOf(*hit);
        if (due.tMoment > tNow)
            continue; // still to come: after the clock was put back the bound reaches past now
        if (due.tMoment < tOldest || (tLastStarted && due.tMoment <= *tLastStarted))
            return std::nullopt;
        return due;
    }
    return std::nullopt;
}

std::optional<CSchedulerDueMoment> CSchedulerOccurrence::NextAfter(std::time_t t) const
{
    if (!m_bOccurs)
        return std::nullopt;
    // A wall minute after the one shown at t stands for a moment after t, except while the
    // clock shows an hour again; those are passed over.
    for (auto hit = FirstFrom(CSchedulerLocalTime::WallMinuteOf(t) + 1); hit; hit = FirstFrom(hit->nWall + 1))
    {
        const CSchedulerDueMoment due = MomentOf(*hit);
        if (due.tMoment > t)
            return due;
    }
    return std::nullopt;
}

// Occurrences that started up to a repetition span before nLowest can still repeat within it.
std::optional<CSchedulerOccurrence::CWallHit> CSchedulerOccurrence::LatestFrom(std::int64_t nWall, std::int64_t nLowest) const
{
    const std::int64_t nLastDay = Cal::FloorDiv(nWall - m_nStart, Cal::MINUTES_PER_DAY);
    std::optional<CWallHit> best;
    for (auto nDay = m_days.FirstFrom(Cal::FloorDiv(nLowest - m_nLastRepetition - m_nStart, Cal::MINUTES_PER_DAY), nLastDay);
         nDay; nDay = m_days.FirstFrom(*nDay + 1, nLastDay))
    {
        const std::int64_t nStart = *nDay * Cal::MINUTES_PER_DAY + m_nStart;
        const std::int64_t nOffset = m_nInterval == 0 ? 0 : std::min((nWall - nStart) / m_nInterval * m_nInterval, m_nLastRepetition);
        if (nStart + nOffset >= nLowest)
            Keep(best, {nStart + nOffset, nStart + m_nDuration}, false);
    }
    return best;
}

std::optional<CSchedulerOccurrence::CWallHit> CSchedulerOccurrence::FirstFrom(std::int64_t nWall) const
{
    std::optional<CWallHit> best;
    for (auto nDay = m_days.FirstFrom(Cal::FloorDiv(nWall - m_nLastRepetition - m_nStart, Cal::MINUTES_PER_DAY), NO_LIMIT);
         nDay; nDay = m_days.FirstFrom(*nDay + 1, NO_LIMIT))
    {
        const std::int64_t nStart = *nDay * Cal::MINUTES_PER_DAY + m_nStart;
        if (best && nStart > best->nWall)
            break;
        if (nStart >= nWall)
            Keep(best, {nStart, nStart + m_nDuration}, true);
        else if (m_nInterval != 0 && nWall - nStart <= m_nLastRepetition)
        {
            const std::int64_t nOffset = (nWall - nStart + m_nInterval - 1) / m_nInterval * m_nInterval;
            Keep(best, {nStart + nOffset, nStart + m_nDuration}, true);
        }
    }
    return best;
}

// Two occurrences whose repetitions meet give one due minute, whose window is the later one's.
void CSchedulerOccurrence::Keep(std::optional<CWallHit>& best, CWallHit hit, bool bEarliest)
{
    if (!best || (bEarliest ? hit.nWall < best->nWall : hit.nWall > best->nWall))
        best = hit;
    else if (hit.nWall == best->nWall)
        best->nWindowEnd = std::max(best->nWindowEnd, hit.nWindowEnd);
}

CSchedulerDueMoment CSchedulerOccurrence::MomentOf(const CWallHit& hit)
{
    return {CSchedulerLocalTime::MomentOf(hit.nWall), CSchedulerLocalTime::MomentOf(hit.nWindowEnd)};
}
