/*
 * Runs a table of triggers through CSchedulerTriggerCheck::IsValid and compares both the verdict
 * and the reason text with the expected ones. Valid daily, weekly, by-date and by-weekday triggers
 * serve as bases, and many rows are copies of one of them with a single field changed, so that the
 * reason can come from that field alone. The other rows are built directly by the CTestTriggers
 * helpers. Rows at the edge of a rule stand on both sides of it, for instance a duration equal to
 * the interval and one below it.
 */
#include "triggers/CSchedulerTriggerCheck.h"

#include "../support/CTestTriggers.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using T = CTestTriggers;

// Takes the trigger by value and hands the copy back, so the shared base triggers stay as they
// were for the rows that follow.
CSchedulerTrigger Changed(CSchedulerTrigger trigger, const std::function<void(CSchedulerTrigger&)>& change)
{
    change(trigger);
    return trigger;
}

TEST(CSchedulerTriggerCheckTest, RefusesWhatCouldNeverFireRightWithItsReason)
{
    const CSchedulerTrigger daily = T::Daily({2025, 1, 1}, 6, 0, 1);
    // 0x2 is Monday in the weekday mask, where Sunday is bit 0.
    const CSchedulerTrigger weekly = T::Weekly({2025, 1, 1}, 6, 0, 1, 0x2);
    // Bit n-1 stands for day or month n: 0x1 is the first day and 0xFFF sets all twelve months.
    // The row "day 32" sets 0x80000000, bit 31, which belongs to no day, and is expected to be
    // refused like an empty mask.
    const CSchedulerTrigger byDate = T::MonthlyDate({2025, 1, 1}, 6, 0, 0x1, 0xFFF);
    const CSchedulerTrigger byWeekday = T::MonthlyDow({2025, 1, 1}, 6, 0, 1, 0x2, 0xFFF);
    // An unread field holds 0xFFFF and must give the reason about reading, not the one about an
    // invalid date or time that 65535 would also earn. Interval and duration are compared only
    // when there is an interval: 0 with 30 passes, 60 with 60 passes, 60 with 30 and 10 with 0 are
    // refused.
    const struct
    {
        const char* pszName;
        CSchedulerTrigger trigger;
        const char16_t* pszReason; // null: valid
    } rows[] = {
        {"daily", daily, nullptr},
        {"weekly", weekly, nullptr},
        {"by date", byDate, nullptr},
        {"by weekday", byWeekday, nullptr},
        {"once", T::Once({2024, 2, 29}, 23, 59), nullptr},
        {"last week", Changed(byWeekday, [](auto& t) { t.Type.MonthlyDOW.wWhichWeek = 5; }), nullptr},
        {"end on the begin date", T::Until(daily, {2025, 1, 1}), nullptr},
        {"duration equal to the interval", T::Repeating(daily, 60, 60), nullptr},
        {"window without repetition", T::Repeating(daily, 0, 30), nullptr},
        {"start-up", T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART), nullptr},
        {"unread begin year", Changed(daily, [](auto& t) { t.wBeginYear = 0xFFFF; }), u"A date or time of the schedule could not be read."},
        {"unread minute", Changed(daily, [](auto& t) { t.wStartMinute = 0xFFFF; }), u"A date or time of the schedule could not be read."},
        {"unread end day", Changed(daily, [](auto& t) { t.wEndDay = 0xFFFF; }), u"A date or time of the schedule could not be read."},
        {"February 29 of a common year", T::Once({2025, 2, 29}, 6, 0), u"The begin date is not a valid date."},
        {"month 13", Changed(daily, [](auto& t) { t.wBeginMonth = 13; }), u"The begin date is not a valid date."},
        {"day 0", Changed(daily, [](auto& t) { t.wBeginDay = 0; }), u"The begin date is not a valid date."},
        {"hour 24", Changed(daily, [](auto& t) { t.wStartHour = 24; }), u"The start time is not a valid time."},
        {"minute 60", Changed(daily, [](auto& t) { t.wStartMinute = 60; }), u"The start time is not a valid time."},
        {"April 31 as end", T::Until(daily, {2025, 4, 31}), u"The end date is not a valid date."},
        {"end before begin", T::Until(daily, {2024, 12, 31}), u"The end date is before the begin date."},
        {"0 days", T::Daily({2025, 1, 1}, 6, 0, 0), u"The interval in days is 0."},
        {"0 weeks", Changed(weekly, [](auto& t) { t.Type.Weekly.WeeksInterval = 0; }), u"The interval in weeks is 0."},
        {"no weekday", Changed(weekly, [](auto& t) { t.Type.Weekly.rgfDaysOfTheWeek = 0; }), u"No valid day of the week is chosen."},
        {"no day of the month", Changed(byDate, [](auto& t) { t.Type.MonthlyDate.rgfDays = 0; }), u"No valid day of the month is chosen."},
        {"day 32", Changed(byDate, [](auto& t) { t.Type.MonthlyDate.rgfDays = 0x80000000; }), u"No valid day of the month is chosen."},
        {"no month by date", Changed(byDate, [](auto& t) { t.Type.MonthlyDate.rgfMonths = 0; }), u"No valid month is chosen."},
        {"no month by weekday", Changed(byWeekday, [](auto& t) { t.Type.MonthlyDOW.rgfMonths = 0; }), u"No valid month is chosen."},
        {"no weekday by weekday", Changed(byWeekday, [](auto& t) { t.Type.MonthlyDOW.rgfDaysOfTheWeek = 0; }), u"No valid day of the week is chosen."},
        {"week 0", Changed(byWeekday, [](auto& t) { t.Type.MonthlyDOW.wWhichWeek = 0; }), u"The week of the month is not first to fourth or last."},
        {"week 6", Changed(byWeekday, [](auto& t) { t.Type.MonthlyDOW.wWhichWeek = 6; }), u"The week of the month is not first to fourth or last."},
        {"duration below the interval", T::Repeating(daily, 60, 30), u"The duration is shorter than the repetition interval."},
        {"interval without duration", T::Repeating(daily, 10, 0), u"The duration is shorter than the repetition interval."},
        {"unknown kind", Changed(daily, [](auto& t) { t.TriggerType = 8; }), u"The kind of schedule is unknown."},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.pszName);
        // Starts with a text that no row expects, so a valid trigger passes only if the check
        // empties the reason itself.
        CString strReason = u"untouched";
        EXPECT_EQ(CSchedulerTriggerCheck::IsValid(row.trigger, &strReason), row.pszReason == nullptr);
        EXPECT_EQ(strReason, CString(row.pszReason == nullptr ? u"" : row.pszReason));
    }
}
}
