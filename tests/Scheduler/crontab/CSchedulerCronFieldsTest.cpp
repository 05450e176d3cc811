/*
 * Tests how task triggers become crontab lines. First the five time fields are compared for many
 * kinds of trigger, then the rule for which triggers get a line at all, and last the complete
 * lines with the quoted program path, task id and trigger index. The fields may match more times
 * than the trigger has starts, but they must cover its starts. Fixed dates and a fixed current
 * time keep the results independent of the day of the run.
 */
#include "crontab/CSchedulerCronFields.h"
#include "crontab/CSchedulerCronLines.h"

#include "../support/CTestTriggers.h"
#include "../support/CTimeZone.h"

#include <gtest/gtest.h>

namespace
{
using T = CTestTriggers;

// Bit n stands for weekday n as cron counts it, with Sunday as 0, so MON | FRI becomes 1,5.
constexpr WORD SUN = 0x1, MON = 0x2, THU = 0x10, FRI = 0x20, SAT = 0x40;
// Month bits begin with January at bit 0 while cron counts from 1, so JAN | JUL becomes 1,7.
constexpr WORD JAN = 0x1, FEB = 0x2, JUL = 0x40, NOV = 0x400, ALL = CSchedulerTrigger::ALL_MONTHS;

// Intervals of days or weeks have no cron field, so a start on each third day gives a daily line
// and a two-weekly one a weekly line. The rows restrict the day of the month or the weekday but
// not both, since cron would then fire when either matches. The fourth Thursday of November
// therefore becomes each Thursday of November, and the last Sunday or Monday becomes days 22-31,
// as the last week of a 28-day February begins on the 22nd.
TEST(CSchedulerCronFieldsTest, OneWideLinePerTrigger)
{
    // Repeating takes the interval and the length of the window in minutes, and the end of the
    // window is not a start. From 22:00 each 15 minutes for 120 the last start is 23:45, hence
    // hours 22-23. With 180 minutes it is 00:45, so hour 0 is added, and Monday and Friday each
    // bring in the day after: 1-2,5-6.
    const struct
    {
        const char* pszName;
        // Starts from 10:03 in steps of 7 fall on 3, 10, 17 and so on up to 59, which no step
        // expression gives, so the minute field opens to *. From 22:10 in steps of 90 the minutes
        // are only 10 and 40, hence 10-59/30, while hours 0-7 also take in hours without a start,
        // such as 3.
        CSchedulerTrigger trigger;
        // Days and months widen separately: a window over the year end gives days 1,31 and months
        // 1,12, which also match 1 December. After 28 February the next day may be the 29th or 1
        // March, so both are listed.
        const char* pszFields;
    } rows[] = {
        {"once", T::Once({2025, 6, 15}, 10, 0), "0 10 15 6 *"},
        {"every third day", T::Daily({2025, 1, 1}, 6, 30, 3), "30 6 * * *"},
        {"two-weekly", T::Repeating(T::Weekly({2025, 1, 6}, 22, 0, 2, MON | FRI), 15, 120), "*/15 22-23 * * 1,5"},
        {"two-weekly past midnight", T::Repeating(T::Weekly({2025, 1, 6}, 22, 0, 2, MON | FRI), 15, 180), "*/15 0,22-23 * * 1-2,5-6"},
        {"31st", T::MonthlyDate({2025, 1, 1}, 12, 0, DWORD{1} << 30, ALL), "0 12 31 * *"},
        {"1st and 15th", T::MonthlyDate({2025, 1, 1}, 8, 5, 0x4001, JAN | JUL), "5 8 1,15 1,7 *"},
        {"fourth Thursday", T::MonthlyDow({2025, 1, 1}, 9, 0, 4, THU, NOV), "0 9 * 11 4"},
        {"first Sunday or Monday", T::MonthlyDow({2025, 1, 1}, 7, 15, 1, SUN | MON, ALL), "15 7 1-7 * *"},
        {"last Sunday or Monday", T::MonthlyDow({2025, 1, 1}, 7, 15, 5, SUN | MON, ALL), "15 7 22-31 * *"},
        {"every 7 minutes", T::Repeating(T::Daily({2025, 1, 1}, 10, 3, 1), 7, 60), "* 10 * * *"},
        {"every 90 minutes overnight", T::Repeating(T::Daily({2025, 1, 1}, 22, 10, 1), 90, 600), "10-59/30 0-7,22-23 * * *"},
        {"hourly from a minute", T::Repeating(T::Daily({2025, 1, 1}, 8, 20, 1), 60, 240), "20 8-11 * * *"},
        {"once over the year end", T::Repeating(T::Once({2025, 12, 31}, 23, 30), 30, 120), "*/30 0-1,23 1,31 1,12 *"},
        {"28th of February past midnight", T::Repeating(T::MonthlyDate({2025, 1, 1}, 23, 0, DWORD{1} << 27, FEB), 60, 120), "0 0,23 1,28-29 2-3 *"},
        {"Saturday for 25 hours", T::Repeating(T::Weekly({2025, 1, 1}, 23, 0, 1, SAT), 60, 1500), "0 * * * 0,6"},
        {"last Friday past midnight", T::Repeating(T::MonthlyDow({2025, 1, 1}, 23, 30, 5, FRI, ALL), 30, 60), "*/30 0,23 * * 5-6"},
        {"fourth Thursday past midnight", T::Repeating(T::MonthlyDow({2025, 1, 1}, 23, 30, 4, THU, NOV), 30, 60), "*/30 0,23 * 11-12 4-5"},
        {"three-day window", T::Repeating(T::Daily({2025, 1, 1}, 0, 0, 2), 60, 4320), "0 * * * *"},
        {"week-long window", T::Repeating(T::Weekly({2025, 1, 1}, 0, 0, 1, MON), 60, 10080), "0 * * * *"},
        {"window without repetition", T::Repeating(T::Daily({2025, 1, 1}, 23, 0, 1), 0, 120), "0 23 * * *"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CSchedulerCronFields::Of(row.trigger), row.pszFields) << row.pszName;
}

// An event trigger has no time to put into a line. A single start is kept for one hour after it
// was due: at 12:00 the one of 11:00 still has a line, the one of 10:59 no longer. Bit 29 is the
// 30th, which February never has.
TEST(CSchedulerCronFieldsTest, NoLineForWhatCannotStart)
{
    // Trigger times are given without a zone, so the zone is fixed to match the UTC time on the
    // next line.
    const CTimeZone utc("UTC");
    const std::time_t tNow = T::Utc("2025-06-15 12:00");
    const struct
    {
        const char* pszName;
        CSchedulerTrigger trigger;
        bool bHasLine;
    } rows[] = {
        {"daily", T::Daily({2025, 1, 1}, 6, 0, 1), true},
        {"not begun yet", T::Daily({2026, 1, 1}, 6, 0, 1), true},
        {"disabled", T::Disabled(T::Daily({2025, 1, 1}, 6, 0, 1)), false},
        {"invalid", T::Daily({2025, 1, 1}, 6, 0, 0), false},
        {"ended", T::Until(T::Daily({2025, 1, 1}, 6, 0, 1), {2025, 6, 14}), false},
        {"once an hour ago", T::Once({2025, 6, 15}, 11, 0), true},
        {"once an hour and a minute ago", T::Once({2025, 6, 15}, 10, 59), false},
        {"never", T::MonthlyDate({2025, 1, 1}, 6, 0, DWORD{1} << 29, FEB), false},
        {"start-up", T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART), false},
        {"logon", T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON), false},
        {"idle", T::Event(CSchedulerTrigger::EVENT_TRIGGER_ON_IDLE), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CSchedulerCronLines::HasLine(row.trigger, tNow), row.bHasLine) << row.pszName;
}

// Lines come in the order of the tasks and of their triggers. The index counts the triggers
// without a line too: the logon trigger is 0, so the daily one gets 1 and the single start 2.
TEST(CSchedulerCronFieldsTest, LinesNameTheDispatcherTheTaskIdAndTheTriggerIndex)
{
    const CTimeZone utc("UTC");
    const std::time_t tNow = T::Utc("2025-06-15 12:00");
    const CSchedulerTrigger daily = T::Daily({2025, 1, 1}, 6, 0, 1);
    const CSchedulerTrigger logon = T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON);
    const std::vector<CSchedulerCronTask> tasks = {
        {u"{11111111-1111-1111-1111-111111111111}", 0, true, {logon, daily, T::Once({2025, 7, 1}, 8, 0)}},
        {u"{22222222-2222-2222-2222-222222222222}", 0x4, true, {daily}},          // task disabled
        {u"{33333333-3333-3333-3333-333333333333}", 0, false, {daily}},           // no application
        {u"{44444444-4444-4444-4444-444444444444}", 0x2000, true, {logon}},       // no time trigger
        {u"{55555555-5555-5555-5555-555555555555}", 0x2000 | 0x1, true, {daily}}, // other flags kept
    };
    std::vector<std::string> lines;
    CString strError;
    ASSERT_TRUE(CSchedulerCronLines(u"/opt/it's 100%/Orvane_Sched").Of(tasks, tNow, lines, strError)) << strError;
    // The path stands in single quotes, so an apostrophe closes them, follows escaped and opens
    // them again. The percent sign needs a backslash because cron would turn it into a line break.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(0 6 * * * '/opt/it'\''s 100\%/Orvane_Sched' fire {11111111-1111-1111-1111-111111111111} 1)",
                         R"(0 8 1 7 * '/opt/it'\''s 100\%/Orvane_Sched' fire {11111111-1111-1111-1111-111111111111} 2)",
                         R"(0 6 * * * '/opt/it'\''s 100\%/Orvane_Sched' fire {55555555-5555-5555-5555-555555555555} 0)",
                     }));

    // A crontab entry is one line, so a path with a line break would be cut in two; Of fails and
    // names the reason.
    for (const char16_t* pszPath : {u"/opt/two\nlines/Orvane_Sched", u"/opt/two\rlines/Orvane_Sched"})
    {
        // Emptied first, so that a message from an earlier round cannot satisfy the check.
        strError.Empty();
        EXPECT_FALSE(CSchedulerCronLines(pszPath).Of(tasks, tNow, lines, strError));
        EXPECT_NE(strError.Find(u"line break"), -1) << strError;
    }
    // A program that could not find itself gives no path: no line may run nothing.
    for (const char16_t* pszPath : {u"", u"Orvane_Sched"})
    {
        strError.Empty();
        EXPECT_FALSE(CSchedulerCronLines(pszPath).Of(tasks, tNow, lines, strError));
        EXPECT_NE(strError.Find(u"not a whole path"), -1) << strError;
    }
    // The id stands unquoted in the command, so one with shell characters makes the whole call
    // fail.
    const std::vector<CSchedulerCronTask> hostileId = {{u"x; rm -rf ~", 0, true, {daily}}};
    EXPECT_FALSE(CSchedulerCronLines(u"/opt/Orvane_Sched").Of(hostileId, tNow, lines, strError));
}
}
