/*
 * Turns a trigger into cron's minute, hour, day, month and weekday fields, holding sets of values
 * as bit masks. Of first finds how far the last repetition lies from the start; that span shapes
 * the minute and hour fields and tells Widen how many later days to add to what DaysOf chose.
 * Field then prints the masks. A change here may let in extra values but must not lose a due one,
 * because the guard can only narrow the line.
 */
#include "CSchedulerCronFields.h"

#include "triggers/CSchedulerCalendar.h"

#include <bit>
#include <cstdint>
#include <algorithm>
#include <numeric>

namespace
{
using Bits = std::uint64_t; // bit n for the value n of a field

constexpr int LONGEST_MONTH = 31;
constexpr int SHORTEST_MONTH = 28;

Bits Range(int nFirst, int nLast)
{
    // Range(1, 5) is 63 without bit 0, which is 62: bits 1 to 5. nLast must stay below 63, as a
    // shift by 64 is undefined.
    return ((Bits{1} << (nLast + 1)) - 1) & ~((Bits{1} << nFirst) - 1);
}

// "*" when every value is there, else ranges and single values, e.g. "1-5,7".
std::string Field(Bits bits, int nFirst, int nLast)
{
    if ((bits & Range(nFirst, nLast)) == Range(nFirst, nLast))
        return "*";
    std::string str;
    for (int n = nFirst; n <= nLast; ++n)
    {
        if ((bits & (Bits{1} << n)) == 0)
            continue;
        int nEnd = n;
        while (nEnd < nLast && (bits & (Bits{1} << (nEnd + 1))) != 0)
            ++nEnd;
        str += (str.empty() ? "" : ",") + std::to_string(n) + (nEnd > n ? "-" + std::to_string(nEnd) : "");
        n = nEnd;
    }
    return str;
}

// The day-related fields before a window past midnight widens them.
struct CDays
{
    Bits monthDays = Range(1, LONGEST_MONTH);
    Bits months = Range(1, 12);
    Bits weekdays = Range(0, 6);
};

Bits WeekdaysOf(WORD wMask) { return Bits{wMask} & Range(0, 6); }
// Bit 0 of the trigger's mask is January, which cron counts as month 1, hence the shift.
Bits MonthsOf(WORD wMask) { return (Bits{wMask} & 0xFFF) << 1; }

CDays DaysOf(const CSchedulerTrigger& t)
{
    CDays days;
    switch (t.TriggerType)
    {
    case CSchedulerTrigger::TIME_TRIGGER_ONCE:
        days.monthDays = Bits{1} << t.wBeginDay;
        days.months = Bits{1} << t.wBeginMonth;
        break;
    case CSchedulerTrigger::TIME_TRIGGER_WEEKLY:
        days.weekdays = WeekdaysOf(t.Type.Weekly.rgfDaysOfTheWeek);
        break;
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE:
        days.monthDays = (Bits{t.Type.MonthlyDate.rgfDays} << 1) & Range(1, LONGEST_MONTH);
        days.months = MonthsOf(t.Type.MonthlyDate.rgfMonths);
        break;
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW:
        // With several weekdays, week 2 gives days 8-14. The last week gives 22-31, because the
        // last seven days of a 28-day month begin on day 22 and those of a 31-day month end on day
        // 31.
        days.months = MonthsOf(t.Type.MonthlyDOW.rgfMonths);
        // One weekday is narrower than its week's seven (or ten) days; more are not.
        if (std::popcount(WeekdaysOf(t.Type.MonthlyDOW.rgfDaysOfTheWeek)) == 1)
            days.weekdays = WeekdaysOf(t.Type.MonthlyDOW.rgfDaysOfTheWeek);
        else if (t.Type.MonthlyDOW.wWhichWeek == CSchedulerTrigger::LAST_WEEK)
            days.monthDays = Range(SHORTEST_MONTH - 6, LONGEST_MONTH);
        else
            days.monthDays = Range(7 * (t.Type.MonthlyDOW.wWhichWeek - 1) + 1, 7 * t.Type.MonthlyDOW.wWhichWeek);
        break;
    default:
        break;
    }
    return days;
}

// Adds the nDays days that follow each day: the next weekdays, the next days of the month in
// a month of any length and, when they may fall in it, the next month.
void Widen(CDays& days, int nDays)
{
    if (nDays == 0)
        return;
    const Bits weekdays = days.weekdays;
    // Each step rotates the original seven bits: Saturday, bit 6, moved by one day wraps to bit 0,
    // Sunday. Six steps reach every weekday, so more are not needed.
    for (int n = 1; n <= nDays && n < 7; ++n)
        days.weekdays |= (weekdays << n | weekdays >> (7 - n)) & Range(0, 6);
    if (nDays >= SHORTEST_MONTH - 1)
    {
        days.monthDays = Range(1, LONGEST_MONTH);
        days.months = Range(1, 12);
        return;
    }
    const Bits monthDays = days.monthDays;
    for (int nDay = 1; nDay <= LONGEST_MONTH; ++nDay)
    {
        if ((monthDays & (Bits{1} << nDay)) == 0)
            continue;
        // The month's length is unknown, so all four are tried. Day 30 with two more days adds 31
        // and 1 for a 31-day month, and 1 and 2 for a 30-day one.
        for (int n = 1; n <= nDays; ++n)
            for (int nLength = SHORTEST_MONTH; nLength <= LONGEST_MONTH; ++nLength)
                if (nDay + n <= nLength)
                    days.monthDays |= Bits{1} << (nDay + n);
                else if (nDay <= nLength)
                    days.monthDays |= Bits{1} << (nDay + n - nLength);
    }
    // bit_width minus one is the highest day chosen. Day 28 plus one may fall in the next month,
    // day 27 plus one cannot. The shift by 11 wraps December to January.
    if (static_cast<int>(std::bit_width(monthDays)) - 1 + nDays > SHORTEST_MONTH)
        days.months |= (days.months << 1 | days.months >> 11) & Range(1, 12);
}

std::string MinuteField(int nStart, std::int64_t nEvery, std::int64_t nSpan)
{
    if (nSpan == 0)
        return std::to_string(nStart % 60);
    // Repetitions land on minutes that differ by multiples of this step. Every 90 minutes from
    // 10:05 gives a step of 30 and "5-59/30", which is minutes 5 and 35.
    const int nStep = static_cast<int>(std::gcd(nEvery, std::int64_t{60}));
    if (nStep == 1)
        return "*";
    if (nStep == 60)
        return std::to_string(nStart % 60);
    const int nFirst = nStart % 60 % nStep;
    return (nFirst == 0 ? std::string("*") : std::to_string(nFirst) + "-59") + "/" + std::to_string(nStep);
}

std::string HourField(int nStart, std::int64_t nSpan)
{
    const std::int64_t nFirstHour = nStart / 60;
    // A start at 22:30 with a span of 180 minutes ends in hour 25, so the loop sets 22, 23, 0 and
    // 1, printed as "0-1,22-23".
    const std::int64_t nLastHour = (nStart + nSpan) / 60;
    if (nLastHour - nFirstHour >= 23)
        return "*";
    Bits hours = 0;
    for (std::int64_t nHour = nFirstHour; nHour <= nLastHour; ++nHour)
        hours |= Bits{1} << (nHour % 24);
    return Field(hours, 0, 23);
}
}

std::string CSchedulerCronFields::Of(const CSchedulerTrigger& trigger)
{
    const int nStart = trigger.wStartHour * 60 + trigger.wStartMinute;
    const std::int64_t nEvery = trigger.MinutesInterval;
    // The offset of the last repetition that starts before the duration is over: every 15 minutes
    // for 60 gives 59 / 15 * 15 = 45, so none falls on minute 60 itself.
    const std::int64_t nSpan = nEvery == 0 ? 0 : (std::int64_t{trigger.MinutesDuration} - 1) / nEvery * nEvery;
    CDays days = DaysOf(trigger);
    const std::int64_t nLaterDays = (nStart + nSpan) / CSchedulerCalendar::MINUTES_PER_DAY;
    // Widen opens all days and months from 27 later days on, so the cap at 31 loses nothing and
    // keeps the cast in range.
    Widen(days, static_cast<int>(std::min<std::int64_t>(nLaterDays, 31)));
    return MinuteField(nStart, nEvery, nSpan) + ' ' + HourField(nStart, nSpan) + ' ' + Field(days.monthDays, 1, LONGEST_MONTH) + ' '
        + Field(days.months, 1, 12) + ' ' + Field(days.weekdays, 0, 6);
}
