#pragma once

#include "PlatformTypes.h"

// One schedule of a task, with every field of the scheduler's 48-byte trigger record, so that a
// trigger read back is the trigger written (the random delay included, which is kept but never
// applied). The kind-specific parts are kept side by side rather than in a union: the store
// writes all of them, and a kind change on the trigger page keeps what the other kinds held.
struct CSchedulerTrigger
{
    // Trigger kinds (TriggerType).
    static constexpr WORD TIME_TRIGGER_ONCE = 0;
    static constexpr WORD TIME_TRIGGER_DAILY = 1;
    static constexpr WORD TIME_TRIGGER_WEEKLY = 2;
    static constexpr WORD TIME_TRIGGER_MONTHLYDATE = 3;
    static constexpr WORD TIME_TRIGGER_MONTHLYDOW = 4;
    static constexpr WORD EVENT_TRIGGER_ON_IDLE = 5;
    static constexpr WORD EVENT_TRIGGER_AT_SYSTEMSTART = 6;
    static constexpr WORD EVENT_TRIGGER_AT_LOGON = 7;

    // Flags (rgFlags).
    static constexpr DWORD FLAG_HAS_END_DATE = 0x1;
    static constexpr DWORD FLAG_KILL_AT_DURATION_END = 0x2;
    static constexpr DWORD FLAG_DISABLED = 0x4;

    // Day mask bits: Sunday 0x1 ... Saturday 0x40. Month mask bits: January 0x1 ... December 0x800.
    static constexpr WORD SUNDAY = 0x1;
    static constexpr WORD SATURDAY = 0x40;
    static constexpr WORD ALL_DAYS = 0x7F;
    static constexpr WORD ALL_MONTHS = 0xFFF;
    // wWhichWeek: 1 first ... 4 fourth, 5 the last seven days of the month.
    static constexpr WORD LAST_WEEK = 5;

    static constexpr WORD RECORD_SIZE = 48;

    struct CDaily
    {
        WORD DaysInterval = 0;
        bool operator==(const CDaily&) const = default;
    };
    struct CWeekly
    {
        WORD WeeksInterval = 0;
        WORD rgfDaysOfTheWeek = 0;
        bool operator==(const CWeekly&) const = default;
    };
    struct CMonthlyDate
    {
        DWORD rgfDays = 0; // bit n-1 for day n of the month
        WORD rgfMonths = 0;
        bool operator==(const CMonthlyDate&) const = default;
    };
    struct CMonthlyDOW
    {
        WORD wWhichWeek = 0;
        WORD rgfDaysOfTheWeek = 0;
        WORD rgfMonths = 0;
        bool operator==(const CMonthlyDOW&) const = default;
    };
    struct CType
    {
        CDaily Daily;
        CWeekly Weekly;
        CMonthlyDate MonthlyDate;
        CMonthlyDOW MonthlyDOW;
        bool operator==(const CType&) const = default;
    };

    WORD cbTriggerSize = RECORD_SIZE;
    WORD Reserved1 = 0;
    // A date or time the trigger page could not convert holds -1 (0xFFFF) and is refused.
    WORD wBeginYear = 0;
    WORD wBeginMonth = 0;
    WORD wBeginDay = 0;
    WORD wEndYear = 0;
    WORD wEndMonth = 0;
    WORD wEndDay = 0;
    WORD wStartHour = 0;
    WORD wStartMinute = 0;
    DWORD MinutesDuration = 0;
    DWORD MinutesInterval = 0;
    DWORD rgFlags = 0;
    WORD TriggerType = TIME_TRIGGER_ONCE;
    CType Type;
    WORD Reserved2 = 0;
    WORD wRandomMinutesInterval = 0;

    bool operator==(const CSchedulerTrigger&) const = default;
};
