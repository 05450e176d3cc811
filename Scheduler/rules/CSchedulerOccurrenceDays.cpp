/*
 * Finds the first day, on or after a given one, on which a trigger's date rule holds, working in
 * whole day numbers without a time of day. FirstFrom narrows the search to the begin and end
 * dates, then hands it to the routine for the trigger's kind; the monthly kinds go month by month
 * through DayInMonth. Within a month 0 means no matching day, while an empty optional means none
 * up to the limit.
 */
#include "CSchedulerOccurrenceDays.h"

#include "triggers/CSchedulerCalendar.h"

#include <algorithm>
#include <bit>

using Cal = CSchedulerCalendar;

CSchedulerOccurrenceDays::CSchedulerOccurrenceDays(const CSchedulerTrigger& trigger)
    : m_trigger(trigger)
    , m_nBegin(Cal::DayNumber(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay))
{
    if ((trigger.rgFlags & CSchedulerTrigger::FLAG_HAS_END_DATE) != 0)
        m_nEnd = Cal::DayNumber(trigger.wEndYear, trigger.wEndMonth, trigger.wEndDay);
    // Settled before any search: for a date no month has, FirstMonthly would step on until its
    // limit, which a caller may set practically endless.
    m_bCanOccur = CanEverOccur();
}

std::optional<std::int64_t> CSchedulerOccurrenceDays::FirstFrom(std::int64_t nFrom, std::int64_t nLimit) const
{
    // From here on nFrom is not before the begin date, so FirstDaily and FirstWeekly divide
    // non-negative distances.
    nFrom = std::max(nFrom, m_nBegin);
    if (m_nEnd)
        nLimit = std::min(nLimit, *m_nEnd);
    if (nFrom > nLimit || !m_bCanOccur)
        return std::nullopt;
    std::optional<std::int64_t> nDay;
    switch (m_trigger.TriggerType)
    {
    case CSchedulerTrigger::TIME_TRIGGER_ONCE:
        if (nFrom == m_nBegin)
            nDay = m_nBegin;
        break;
    case CSchedulerTrigger::TIME_TRIGGER_DAILY:
        nDay = FirstDaily(nFrom);
        break;
    case CSchedulerTrigger::TIME_TRIGGER_WEEKLY:
        nDay = FirstWeekly(nFrom, nLimit);
        break;
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE:
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW:
        nDay = FirstMonthly(nFrom, nLimit);
        break;
    default:
        break;
    }
    // Still needed after the searches: FirstDaily knows no limit, and the weekly and monthly ones
    // test only the start of a week or month against it.
    if (nDay && *nDay > nLimit)
        return std::nullopt;
    return nDay;
}

std::optional<std::int64_t> CSchedulerOccurrenceDays::FirstDaily(std::int64_t nFrom) const
{
    const std::int64_t nEvery = m_trigger.Type.Daily.DaysInterval;
    // Rounds the distance from the begin date up to a whole interval: begin 100, every 3 days,
    // from 104 gives (4 + 2) / 3 * 3 = 6, so day 106. The interval must not be 0.
    return m_nBegin + (nFrom - m_nBegin + nEvery - 1) / nEvery * nEvery;
}

// Weeks start on Sunday and are counted from the week of the begin date.
std::optional<std::int64_t> CSchedulerOccurrenceDays::FirstWeekly(std::int64_t nFrom, std::int64_t nLimit) const
{
    const std::int64_t nEvery = m_trigger.Type.Weekly.WeeksInterval;
    const std::int64_t nFirstSunday = m_nBegin - Cal::WeekdayOf(m_nBegin);
    std::int64_t nWeek = (nFrom - nFirstSunday) / 7;
    while (true)
    {
        // Moves on to the next active week: with an interval of 2, week 3 becomes week 4.
        if (nWeek % nEvery != 0)
            nWeek += nEvery - nWeek % nEvery;
        const std::int64_t nSunday = nFirstSunday + 7 * nWeek;
        if (nSunday > nLimit)
            return std::nullopt;
        for (std::int64_t nDay = std::max(nFrom, nSunday); nDay < nSunday + 7; ++nDay)
            if ((m_trigger.Type.Weekly.rgfDaysOfTheWeek & (1u << (nDay - nSunday))) != 0)
                return nDay;
        ++nWeek;
    }
}

std::optional<std::int64_t> CSchedulerOccurrenceDays::FirstMonthly(std::int64_t nFrom, std::int64_t nLimit) const
{
    const Cal::CDate from = Cal::DateOf(nFrom);
    int nYear = from.nYear;
    int nMonth = from.nMonth;
    int nFirstDay = from.nDay;
    while (Cal::DayNumber(nYear, nMonth, 1) <= nLimit)
    {
        if (const int nDay = DayInMonth(nYear, nMonth, nFirstDay); nDay != 0)
            return Cal::DayNumber(nYear, nMonth, nDay);
        // The starting day limits only the first month searched; later months count from their
        // 1st.
        nFirstDay = 1;
        if (++nMonth > 12)
        {
            nMonth = 1;
            ++nYear;
        }
    }
    return std::nullopt;
}

int CSchedulerOccurrenceDays::DayInMonth(int nYear, int nMonth, int nFirstDay) const
{
    const bool bByDate = m_trigger.TriggerType == CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE;
    const WORD wMonths = bByDate ? m_trigger.Type.MonthlyDate.rgfMonths : m_trigger.Type.MonthlyDOW.rgfMonths;
    if ((wMonths & (1u << (nMonth - 1))) == 0)
        return 0;
    return bByDate ? DayByDate(nYear, nMonth, nFirstDay) : DayByWeekday(nYear, nMonth, nFirstDay);
}

// The 31st (or the 29th of February in a common year) is skipped in the months that lack it.
int CSchedulerOccurrenceDays::DayByDate(int nYear, int nMonth, int nFirstDay) const
{
    const int nDays = Cal::DaysInMonth(nYear, nMonth);
    const std::uint64_t nInMonth = (std::uint64_t{1} << nDays) - 1;
    const std::uint64_t nFromFirst = ~((std::uint64_t{1} << (nFirstDay - 1)) - 1);
    // Bit 0 is the 1st. In a 30-day month searched from the 15th, bits 14 to 29 survive, and the
    // lowest one set gives the day.
    const std::uint64_t nLeft = m_trigger.Type.MonthlyDate.rgfDays & nInMonth & nFromFirst;
    return nLeft == 0 ? 0 : std::countr_zero(nLeft) + 1;
}

// Week n holds the days 7(n-1)+1 to 7n; the last week is the month's last seven days.
int CSchedulerOccurrenceDays::DayByWeekday(int nYear, int nMonth, int nFirstDay) const
{
    const int nDays = Cal::DaysInMonth(nYear, nMonth);
    const WORD wWeek = m_trigger.Type.MonthlyDOW.wWhichWeek;
    const int nWeekStart = wWeek == CSchedulerTrigger::LAST_WEEK ? nDays - 6 : 7 * (wWeek - 1) + 1;
    const int nStartWeekday = Cal::WeekdayOf(Cal::DayNumber(nYear, nMonth, nWeekStart));
    int nBest = 0;
    for (int nWeekday = 0; nWeekday < 7; ++nWeekday)
    {
        if ((m_trigger.Type.MonthlyDOW.rgfDaysOfTheWeek & (1u << nWeekday)) == 0)
            continue;
        // Adding 7 keeps the remainder non-negative: if the 8th is a Thursday (4), Monday (1) lies
        // (1 - 4 + 7) % 7 = 4 days on, the 12th.
        const int nDay = nWeekStart + (nWeekday - nStartWeekday + 7) % 7;
        // Weekdays are tried from Sunday on, not in date order, so the smallest day is kept.
        if (nDay >= nFirstDay && (nBest == 0 || nDay < nBest))
            nBest = nDay;
    }
    return nBest;
}

// A monthly rule by date can name only days its months never have (the 30th of February).
bool CSchedulerOccurrenceDays::CanEverOccur() const
{
    if (m_trigger.TriggerType != CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE)
        return true;
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
    {
        // February counts 29 days so that a rule for the 29th alone survives to find leap years.
        const int nMostDays = nMonth == 2 ? 29 : Cal::DaysInMonth(2001, nMonth);
        if ((m_trigger.Type.MonthlyDate.rgfMonths & (1u << (nMonth - 1))) != 0
            && (m_trigger.Type.MonthlyDate.rgfDays & ((std::uint64_t{1} << nMostDays) - 1)) != 0)
            return true;
    }
    return false;
}
