#pragma once

#include "triggers/CSchedulerTrigger.h"

#include <ctime>
#include <string>

// Triggers as the trigger page builds them, written the way a test reads: a kind, its begin
// date and start time, then what it adds (an end date, repetition, the disabled flag).
class CTestTriggers
{
public:
    // Days of the week and months as a trigger's bit masks hold them.
    static constexpr WORD SUN = 0x1, MON = 0x2, WED = 0x8, THU = 0x10, FRI = 0x20, SAT = 0x40;
    static constexpr WORD FEB = 0x2, NOV = 0x400;

    struct CDay
    {
        WORD wYear;
        WORD wMonth;
        WORD wDay;
    };

    static CSchedulerTrigger Once(CDay day, WORD wHour, WORD wMinute);
    static CSchedulerTrigger Daily(CDay begin, WORD wHour, WORD wMinute, WORD wEvery);
    static CSchedulerTrigger Weekly(CDay begin, WORD wHour, WORD wMinute, WORD wEvery, WORD wDays);
    static CSchedulerTrigger MonthlyDate(CDay begin, WORD wHour, WORD wMinute, DWORD dwDays, WORD wMonths);
    static CSchedulerTrigger MonthlyDow(CDay begin, WORD wHour, WORD wMinute, WORD wWeek, WORD wDays, WORD wMonths);
    static CSchedulerTrigger Event(WORD wType);

    static CSchedulerTrigger Until(CSchedulerTrigger trigger, CDay end);
    static CSchedulerTrigger Repeating(CSchedulerTrigger trigger, DWORD dwEvery, DWORD dwFor);
    static CSchedulerTrigger Disabled(CSchedulerTrigger trigger);

    // "2025-01-06 22:00" (seconds optional) read as UTC.
    static std::time_t Utc(const std::string& strText);
    static std::string UtcText(std::time_t t);
};
