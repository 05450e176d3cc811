#pragma once

#include <cstdint>
#include <ctime>

// Wall-clock minutes of the local time zone (TZ) and the moments they stand for. A wall minute
// counts minutes from 1970-01-01 00:00 as the clock on the wall shows them, so that the rules
// add days and repetition intervals the way cron reads its fields. A wall time skipped by a
// jump forward stands for the moment of the jump (the first minute after it); a wall time that
// occurs twice stands for its first occurrence. Callers that change TZ call tzset() first.
class CSchedulerLocalTime
{
public:
    // The wall minute that the moment t falls in.
    static std::int64_t WallMinuteOf(std::time_t t);
    // The moment the wall minute stands for.
    static std::time_t MomentOf(std::int64_t nWallMinute);
    // The local clock's offset from UTC at the moment t, in seconds.
    static long OffsetAt(std::time_t t);
};
