#pragma once

#include "triggers/CSchedulerTrigger.h"

#include <cstdint>
#include <optional>

// The days on which a valid time-based trigger has an occurrence (its start time on that day),
// as day numbers: active from the begin date to the end date, and on the kind's days. It jumps
// to the next such day by arithmetic or month by month, so a rule that occurs once in eight
// years (February 29 across a century) or never (the 30th of February) costs little.
class CSchedulerOccurrenceDays
{
public:
    explicit CSchedulerOccurrenceDays(const CSchedulerTrigger& trigger);

    // The first occurrence day from nFrom to nLimit (both included); none when there is none.
    std::optional<std::int64_t> FirstFrom(std::int64_t nFrom, std::int64_t nLimit) const;

private:
    std::optional<std::int64_t> FirstDaily(std::int64_t nFrom) const;
    std::optional<std::int64_t> FirstWeekly(std::int64_t nFrom, std::int64_t nLimit) const;
    std::optional<std::int64_t> FirstMonthly(std::int64_t nFrom, std::int64_t nLimit) const;
    // The first day of the month, from nFirstDay on, that the monthly rule picks (0 for none).
    int DayInMonth(int nYear, int nMonth, int nFirstDay) const;
    int DayByDate(int nYear, int nMonth, int nFirstDay) const;
    int DayByWeekday(int nYear, int nMonth, int nFirstDay) const;
    bool CanEverOccur() const;

    CSchedulerTrigger m_trigger;
    std::int64_t m_nBegin = 0;
    std::optional<std::int64_t> m_nEnd;
    bool m_bCanOccur = true;
};
