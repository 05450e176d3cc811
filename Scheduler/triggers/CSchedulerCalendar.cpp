/*
 * Converts between calendar dates and day numbers with integer arithmetic. DayNumber and DateOf
 * are inverses: both count in eras of 400 years (146097 days) and start the year in March, which
 * puts the leap day last. FloorDiv and FloorMod keep the results right before day 0.
 */
#include "CSchedulerCalendar.h"

bool CSchedulerCalendar::IsLeapYear(int nYear)
{
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int CSchedulerCalendar::DaysInMonth(int nYear, int nMonth)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth == 2 && IsLeapYear(nYear))
        return 29;
    // nMonth must be 1 to 12; IsValidDate tests the month before calling.
    return DAYS[nMonth - 1];
}

bool CSchedulerCalendar::IsValidDate(int nYear, int nMonth, int nDay)
{
    return nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= DaysInMonth(nYear, nMonth);
}

// Days from civil (era-based, valid for every year of the proleptic calendar).
std::int64_t CSchedulerCalendar::DayNumber(int nYear, int nMonth, int nDay)
{
    // January and February belong to the year before. For 1970-01-01: y 1969, era 4, yoe 369, doy
    // 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    const std::int64_t y = static_cast<std::int64_t>(nYear) - (nMonth <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (nMonth + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + nDay - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CSchedulerCalendar::CDate CSchedulerCalendar::DateOf(std::int64_t nDay)
{
    const std::int64_t z = nDay + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CDate date;
    date.nDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.nMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.nYear = static_cast<int>(yoe + era * 400 + (date.nMonth <= 2 ? 1 : 0));
    return date;
}

int CSchedulerCalendar::WeekdayOf(std::int64_t nDay)
{
    // 1970-01-01 was a Thursday.
    return static_cast<int>(FloorMod(nDay + 4, 7));
}

std::int64_t CSchedulerCalendar::FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // C++ division truncates towards zero: -1 / 7 is 0, corrected here to -1, so FloorMod(-1, 7)
    // is 6.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t CSchedulerCalendar::FloorMod(std::int64_t a, std::int64_t b)
{
    return a - FloorDiv(a, b) * b;
}
