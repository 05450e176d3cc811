/*
 * Builds schedule triggers for tests and turns UTC moments from text to time and back. The kinds
 * of trigger start from Base and add Type values where they have any; Until, Repeating and
 * Disabled take a trigger by value and return a changed copy, so they can be nested around one
 * another.
 */
#include "CTestTriggers.h"

#include <cstdio>
#include <stdexcept>

namespace
{
// The end date gets the begin date's values, but no flag here marks it as in force; Until sets
// FLAG_HAS_END_DATE along with an end of its own.
CSchedulerTrigger Base(CTestTriggers::CDay begin, WORD wHour, WORD wMinute, WORD wType)
{
    CSchedulerTrigger trigger;
    trigger.wBeginYear = trigger.wEndYear = begin.wYear;
    trigger.wBeginMonth = trigger.wEndMonth = begin.wMonth;
    trigger.wBeginDay = trigger.wEndDay = begin.wDay;
    trigger.wStartHour = wHour;
    trigger.wStartMinute = wMinute;
    trigger.TriggerType = wType;
    return trigger;
}
}

CSchedulerTrigger CTestTriggers::Once(CDay day, WORD wHour, WORD wMinute)
{
    return Base(day, wHour, wMinute, CSchedulerTrigger::TIME_TRIGGER_ONCE);
}

CSchedulerTrigger CTestTriggers::Daily(CDay begin, WORD wHour, WORD wMinute, WORD wEvery)
{
    CSchedulerTrigger trigger = Base(begin, wHour, wMinute, CSchedulerTrigger::TIME_TRIGGER_DAILY);
    trigger.Type.Daily.DaysInterval = wEvery;
    return trigger;
}

CSchedulerTrigger CTestTriggers::Weekly(CDay begin, WORD wHour, WORD wMinute, WORD wEvery, WORD wDays)
{
    CSchedulerTrigger trigger = Base(begin, wHour, wMinute, CSchedulerTrigger::TIME_TRIGGER_WEEKLY);
    trigger.Type.Weekly.WeeksInterval = wEvery;
    trigger.Type.Weekly.rgfDaysOfTheWeek = wDays;
    return trigger;
}

CSchedulerTrigger CTestTriggers::MonthlyDate(CDay begin, WORD wHour, WORD wMinute, DWORD dwDays, WORD wMonths)
{
    CSchedulerTrigger trigger = Base(begin, wHour, wMinute, CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE);
    trigger.Type.MonthlyDate.rgfDays = dwDays;
    trigger.Type.MonthlyDate.rgfMonths = wMonths;
    return trigger;
}

CSchedulerTrigger CTestTriggers::MonthlyDow(CDay begin, WORD wHour, WORD wMinute, WORD wWeek, WORD wDays, WORD wMonths)
{
    CSchedulerTrigger trigger = Base(begin, wHour, wMinute, CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW);
    trigger.Type.MonthlyDOW.wWhichWeek = wWeek;
    trigger.Type.MonthlyDOW.rgfDaysOfTheWeek = wDays;
    trigger.Type.MonthlyDOW.rgfMonths = wMonths;
    return trigger;
}

CSchedulerTrigger CTestTriggers::Event(WORD wType)
{
    // The caller gives no day or hour, so fixed ones fill the fields.
    return Base({2025, 1, 1}, 12, 0, wType);
}

CSchedulerTrigger CTestTriggers::Until(CSchedulerTrigger trigger, CDay end)
{
    trigger.rgFlags |= CSchedulerTrigger::FLAG_HAS_END_DATE;
    trigger.wEndYear = end.wYear;
    trigger.wEndMonth = end.wMonth;
    trigger.wEndDay = end.wDay;
    return trigger;
}

// The interval comes first, then the duration: Repeating(trigger, 10, 60) sets MinutesInterval to
// 10 and MinutesDuration to 60.
CSchedulerTrigger CTestTriggers::Repeating(CSchedulerTrigger trigger, DWORD dwEvery, DWORD dwFor)
{
    trigger.MinutesInterval = dwEvery;
    trigger.MinutesDuration = dwFor;
    return trigger;
}

CSchedulerTrigger CTestTriggers::Disabled(CSchedulerTrigger trigger)
{
    trigger.rgFlags |= CSchedulerTrigger::FLAG_DISABLED;
    return trigger;
}

std::time_t CTestTriggers::Utc(const std::string& strText)
{
    std::tm tm{};
    int nSecond = 0;
    // Five numbers are enough, as the seconds may be left out: "2025-01-01 12:00" gives 5 and
    // leaves nSecond at 0. An empty text gives a negative count and is refused too.
    if (std::sscanf(strText.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &nSecond) < 5)
        throw std::invalid_argument("not a moment: " + strText);
    // tm counts years from 1900 and months from 0, so 2025 and 1 become 125 and 0.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_sec = nSecond;
    // timegm takes the fields as UTC, whatever the machine's time zone.
    return timegm(&tm);
}

std::string CTestTriggers::UtcText(std::time_t t)
{
    std::tm tm{};
    gmtime_r(&t, &tm);
    // Room for six ints at their widest, which is what GCC checks the format against.
    char sz[80];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return sz;
}
