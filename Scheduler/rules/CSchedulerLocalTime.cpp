#include "CSchedulerLocalTime.h"

#include "triggers/CSchedulerCalendar.h"

#include <algorithm>

namespace
{
// Every offset of a time zone lies within these bounds, so the moment of a wall time lies
// between its value read as UTC minus the greatest and minus the least of them.
constexpr std::time_t MAX_OFFSET_AHEAD = 14 * 3600;
constexpr std::time_t MAX_OFFSET_BEHIND = 12 * 3600;
}

long CSchedulerLocalTime::OffsetAt(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

std::int64_t CSchedulerLocalTime::WallMinuteOf(std::time_t t)
{
    return CSchedulerCalendar::FloorDiv(static_cast<std::int64_t>(t) + OffsetAt(t), 60);
}

std::time_t CSchedulerLocalTime::MomentOf(std::int64_t nWallMinute)
{
    const std::time_t tWall = static_cast<std::time_t>(nWallMinute * 60);
    // The offsets before and after at most one change of the clock around this wall time.
    const long lBefore = OffsetAt(tWall - MAX_OFFSET_AHEAD);
    const long lAfter = OffsetAt(tWall + MAX_OFFSET_BEHIND);
    if (lBefore == lAfter)
        return tWall - lBefore;
    const std::time_t tWithBefore = tWall - lBefore;
    const std::time_t tWithAfter = tWall - lAfter;
    const bool bBeforeHolds = OffsetAt(tWithBefore) == lBefore;
    const bool bAfterHolds = OffsetAt(tWithAfter) == lAfter;
    if (bBeforeHolds && bAfterHolds)
        return std::min(tWithBefore, tWithAfter); // shown twice: the first time
    if (bBeforeHolds)
        return tWithBefore;
    if (bAfterHolds)
        return tWithAfter;
    // Skipped by a jump forward: the moment of the jump, found between the two readings.
    std::time_t tLow = std::min(tWithBefore, tWithAfter);  // still the old offset
    std::time_t tHigh = std::max(tWithBefore, tWithAfter); // already the new one
    while (tHigh - tLow > 1)
    {
        const std::time_t tMiddle = tLow + (tHigh - tLow) / 2;
        (OffsetAt(tMiddle) == lBefore ? tLow : tHigh) = tMiddle;
    }
    return tHigh;
}
