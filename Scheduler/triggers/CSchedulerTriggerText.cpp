/*
 * Puts a trigger into one English phrase. Describe gets the body from Kind, which names event
 * kinds directly and sends time-based ones to TimeKind; that joins the start time, the days, the
 * repetition and the begin and end dates. Invalid triggers are described as well and only marked
 * at the end, so the helpers must cope with empty masks and values out of range.
 */
#include "CSchedulerTriggerText.h"

#include "CSchedulerTriggerCheck.h"

namespace
{
constexpr const char16_t* WEEKDAYS[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
constexpr const char16_t* MONTHS[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                        u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr const char16_t* WEEKS[5] = {u"first", u"second", u"third", u"fourth", u"last"};

CString Date(WORD wYear, WORD wMonth, WORD wDay)
{
    CString str;
    // The numbers are printed unchecked, so an unconverted year appears as 65535.
    str.Format(u"%04u-%02u-%02u", wYear, wMonth, wDay);
    return str;
}

CString Count(DWORD dwCount, const char16_t* pszOne, const char16_t* pszMany)
{
    CString str;
    str.Format(u"%u %s", dwCount, dwCount == 1 ? pszOne : pszMany);
    return str;
}

CString Minutes(DWORD dwMinutes)
{
    // Only full hours are shown as hours: 120 gives "2 hours", 90 gives "90 minutes". Zero is
    // excluded because 0 % 60 is also 0 and would read "0 hours".
    if (dwMinutes != 0 && dwMinutes % 60 == 0)
        return Count(dwMinutes / 60, u"hour", u"hours");
    return Count(dwMinutes, u"minute", u"minutes");
}

// Monday first, as a week is read; Sunday last.
CString Weekdays(WORD wMask)
{
    CString str;
    // i % 7 turns the last step, 7, into bit 0, which is Sunday. The mask 0x41 thus gives "Sat,
    // Sun".
    for (int i = 1; i <= 7; ++i)
        if ((wMask & (1u << (i % 7))) != 0)
            str += (str.IsEmpty() ? CString() : CString(u", ")) + WEEKDAYS[i % 7];
    return str.IsEmpty() ? CString(u"no day") : str;
}

CString Months(WORD wMask)
{
    // Bits above December are masked off, so they do not prevent "every month".
    if ((wMask & CSchedulerTrigger::ALL_MONTHS) == CSchedulerTrigger::ALL_MONTHS)
        return u"every month";
    CString str;
    for (int i = 0; i < 12; ++i)
        if ((wMask & (1u << i)) != 0)
            str += (str.IsEmpty() ? CString() : CString(u", ")) + MONTHS[i];
    return str.IsEmpty() ? CString(u"no month") : str;
}

CString MonthDays(DWORD dwMask)
{
    CString str;
    int nCount = 0;
    for (int i = 0; i < 32; ++i)
        if ((dwMask & (DWORD{1} << i)) != 0)
            str.AppendFormat(nCount++ == 0 ? u"%d" : u", %d", i + 1);
    if (nCount == 0)
        return u"no day";
    return (nCount == 1 ? CString(u"day ") : CString(u"days ")) + str;
}

CString Week(WORD wWhichWeek)
{
    // The range check guards the array index, since an invalid week can get this far.
    return wWhichWeek >= 1 && wWhichWeek <= 5 ? CString(WEEKS[wWhichWeek - 1]) : CString(u"?");
}

// The days the kind runs on, e.g. "every 2 weeks on Mon, Fri" or "on the last Fri of Jan".
CString Days(const CSchedulerTrigger& t)
{
    switch (t.TriggerType)
    {
    case CSchedulerTrigger::TIME_TRIGGER_ONCE:
        return u"on " + Date(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
    case CSchedulerTrigger::TIME_TRIGGER_DAILY:
        return t.Type.Daily.DaysInterval == 1 ? CString(u"every day") : u"every " + Count(t.Type.Daily.DaysInterval, u"day", u"days");
    case CSchedulerTrigger::TIME_TRIGGER_WEEKLY:
        return (t.Type.Weekly.WeeksInterval == 1 ? CString(u"every week") : u"every " + Count(t.Type.Weekly.WeeksInterval, u"week", u"weeks"))
            + u" on " + Weekdays(t.Type.Weekly.rgfDaysOfTheWeek);
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE:
        return u"on " + MonthDays(t.Type.MonthlyDate.rgfDays) + u" of " + Months(t.Type.MonthlyDate.rgfMonths);
    // Only the weekday-of-month kind arrives here, because Kind passes on no number above it.
    default:
        return u"on the " + Week(t.Type.MonthlyDOW.wWhichWeek) + u' ' + Weekdays(t.Type.MonthlyDOW.rgfDaysOfTheWeek) + u" of "
            + Months(t.Type.MonthlyDOW.rgfMonths);
    }
}

CString Repetition(const CSchedulerTrigger& t)
{
    CString str;
    // An interval of 15 with a duration of 120 gives ", every 15 minutes for 2 hours". A duration
    // without an interval gives only the "for" part.
    if (t.MinutesInterval != 0)
        str = u", every " + Minutes(t.MinutesInterval) + u" for " + Minutes(t.MinutesDuration);
    else if (t.MinutesDuration != 0)
        str = u", for " + Minutes(t.MinutesDuration);
    // The stop flag has no meaning without a duration, so it is not mentioned then.
    if (t.MinutesDuration != 0 && (t.rgFlags & CSchedulerTrigger::FLAG_KILL_AT_DURATION_END) != 0)
        str += u", then stopped";
    return str;
}

CString TimeKind(const CSchedulerTrigger& t)
{
    CString str;
    str.Format(u"At %02u:%02u ", t.wStartHour, t.wStartMinute);
    str += Days(t);
    // A one-time trigger already shows its begin date through Days.
    if (t.TriggerType != CSchedulerTrigger::TIME_TRIGGER_ONCE)
        str += u", starting " + Date(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
    str += Repetition(t);
    if ((t.rgFlags & CSchedulerTrigger::FLAG_HAS_END_DATE) != 0)
        str += u", until " + Date(t.wEndYear, t.wEndMonth, t.wEndDay);
    return str;
}

CString Kind(const CSchedulerTrigger& t)
{
    switch (t.TriggerType)
    {
    case CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART:
        return u"At system start-up (not run here)";
    case CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON:
        return u"At logon (not run here)";
    case CSchedulerTrigger::EVENT_TRIGGER_ON_IDLE:
        return u"When idle (not run here)";
    default:
        // Kinds above the known events end as unknown, so TimeKind sees only 0 to 4.
        return t.TriggerType <= CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW ? TimeKind(t) : CString(u"Unknown schedule");
    }
}
}

CString CSchedulerTriggerText::Describe(const CSchedulerTrigger& trigger)
{
    CString str = Kind(trigger);
    // The two marks are independent: a trigger can be both, and then reads "(invalid) (disabled)".
    if (!CSchedulerTriggerCheck::IsValid(trigger))
        str += u" (invalid)";
    if ((trigger.rgFlags & CSchedulerTrigger::FLAG_DISABLED) != 0)
        str += u" (disabled)";
    return str;
}
