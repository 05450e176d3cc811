#pragma once

#include <cstdint>

// Dates of the proleptic Gregorian calendar as day numbers (0 is 1970-01-01), so that the
// occurrence rules count days, weeks and months with plain integers and never through the C
// library's time functions, whose range and time zone would get in the way.
class CSchedulerCalendar
{
public:
    static constexpr std::int64_t MINUTES_PER_DAY = 24 * 60;

    struct CDate
    {
        int nYear = 1970;
        int nMonth = 1; // 1 to 12
        int nDay = 1;   // 1 to 31
    };

    static bool IsLeapYear(int nYear);
    static int DaysInMonth(int nYear, int nMonth);
    static bool IsValidDate(int nYear, int nMonth, int nDay);

    static std::int64_t DayNumber(int nYear, int nMonth, int nDay);
    static CDate DateOf(std::int64_t nDay);
    // 0 Sunday ... 6 Saturday, as the day mask counts.
    static int WeekdayOf(std::int64_t nDay);

    // Division and remainder rounded towards minus infinity, for day numbers before 1970.
    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b);
    static std::int64_t FloorMod(std::int64_t a, std::int64_t b);
};
