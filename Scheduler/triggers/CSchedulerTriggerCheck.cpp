/*
 * Decides whether a trigger may be kept and gives the reason when not. IsValid asks Fault, which
 * checks the fields common to all kinds and then leaves the kind's own to KindFault. The first
 * fault found is the one reported, and an empty text means valid, so each refusal needs a
 * non-empty reason.
 */
#include "CSchedulerTriggerCheck.h"

#include "CSchedulerCalendar.h"

namespace
{
constexpr WORD UNCONVERTED = 0xFFFF;
// Four-digit years, as the dates are shown and kept.
constexpr int FIRST_YEAR = 1601;
constexpr int LAST_YEAR = 9999;
// Bits 0 to 30, for days 1 to 31.
constexpr DWORD ALL_MONTH_DAYS = 0x7FFFFFFF;

bool IsDate(WORD wYear, WORD wMonth, WORD wDay)
{
    return wYear >= FIRST_YEAR && wYear <= LAST_YEAR && CSchedulerCalendar::IsValidDate(wYear, wMonth, wDay);
}

bool HasUnconvertedField(const CSchedulerTrigger& t)
{
    // The end date is tested too, even when the trigger has no end date flag.
    for (WORD w : {t.wBeginYear, t.wBeginMonth, t.wBeginDay, t.wEndYear, t.wEndMonth, t.wEndDay, t.wStartHour, t.wStartMinute})
        if (w == UNCONVERTED)
            return true;
    return false;
}

bool IsDayMask(WORD wDays)
{
    // At least one day, and no bit beyond Saturday: 0x22 passes, while 0 and 0x80 are refused.
    return wDays != 0 && (wDays & ~CSchedulerTrigger::ALL_DAYS) == 0;
}

bool IsMonthMask(WORD wMonths)
{
    return wMonths != 0 && (wMonths & ~CSchedulerTrigger::ALL_MONTHS) == 0;
}

// The reason a kind's own fields are refused; empty when they can be kept.
CString KindFault(const CSchedulerTrigger& t)
{
    switch (t.TriggerType)
    {
    // These kinds have no fields of their own to check.
    case CSchedulerTrigger::TIME_TRIGGER_ONCE:
    case CSchedulerTrigger::EVENT_TRIGGER_ON_IDLE:
    case CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART:
    case CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON:
        return {};
    case CSchedulerTrigger::TIME_TRIGGER_DAILY:
        return t.Type.Daily.DaysInterval == 0 ? CString(u"The interval in days is 0.") : CString();
    case CSchedulerTrigger::TIME_TRIGGER_WEEKLY:
        if (t.Type.Weekly.WeeksInterval == 0)
            return u"The interval in weeks is 0.";
        return IsDayMask(t.Type.Weekly.rgfDaysOfTheWeek) ? CString() : CString(u"No valid day of the week is chosen.");
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE:
        if (t.Type.MonthlyDate.rgfDays == 0 || (t.Type.MonthlyDate.rgfDays & ~ALL_MONTH_DAYS) != 0)
            return u"No valid day of the month is chosen.";
        return IsMonthMask(t.Type.MonthlyDate.rgfMonths) ? CString() : CString(u"No valid month is chosen.");
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW:
        if (t.Type.MonthlyDOW.wWhichWeek < 1 || t.Type.MonthlyDOW.wWhichWeek > CSchedulerTrigger::LAST_WEEK)
            return u"The week of the month is not first to fourth or last.";
        if (!IsDayMask(t.Type.MonthlyDOW.rgfDaysOfTheWeek))
            return u"No valid day of the week is chosen.";
        return IsMonthMask(t.Type.MonthlyDOW.rgfMonths) ? CString() : CString(u"No valid month is chosen.");
    default:
        return u"The kind of schedule is unknown.";
    }
}

CString Fault(const CSchedulerTrigger& t)
{
    // Comes before the date checks, which would also refuse 0xFFFF but with a less exact reason.
    if (HasUnconvertedField(t))
        return u"A date or time of the schedule could not be read.";
    // Applies to event triggers as well: they too need a valid begin date and start time.
    if (!IsDate(t.wBeginYear, t.wBeginMonth, t.wBeginDay))
        return u"The begin date is not a valid date.";
    if (t.wStartHour > 23 || t.wStartMinute > 59)
        return u"The start time is not a valid time.";
    if ((t.rgFlags & CSchedulerTrigger::FLAG_HAS_END_DATE) != 0)
    {
        if (!IsDate(t.wEndYear, t.wEndMonth, t.wEndDay))
            return u"The end date is not a valid date.";
        // Day numbers compare whole dates in one step. An end on the begin day is allowed.
        if (CSchedulerCalendar::DayNumber(t.wEndYear, t.wEndMonth, t.wEndDay)
            < CSchedulerCalendar::DayNumber(t.wBeginYear, t.wBeginMonth, t.wBeginDay))
            return u"The end date is before the begin date.";
    }
    // Without an interval any duration passes. With an interval of 15 minutes, a duration of 15 or
    // 60 passes and 10 is refused.
    if (t.MinutesInterval != 0 && t.MinutesDuration < t.MinutesInterval)
        return u"The duration is shorter than the repetition interval.";
    return KindFault(t);
}
}

bool CSchedulerTriggerCheck::IsValid(const CSchedulerTrigger& trigger, CString* pReason)
{
    const CString strFault = Fault(trigger);
    // Written for a valid trigger too, so a reason left from an earlier call is cleared.
    if (pReason != nullptr)
        *pReason = strFault;
    return strFault.IsEmpty();
}
