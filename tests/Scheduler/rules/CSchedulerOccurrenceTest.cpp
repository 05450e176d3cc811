/*
 * Table-driven tests of when a scheduler trigger is due, when it falls due next and how it is put
 * into words. Small factory functions build the triggers, and the occurrence tables and the text
 * table share most of them, so changing a factory can shift expected values in several tests.
 * CheckRows feeds each occurrence row through DueAt and NextAfter and compares the answers as UTC
 * text. Trigger times are wall-clock times in the zone the test has set up, while the moments in
 * the rows are UTC, so the two agree only in the UTC test.
 */
#include "rules/CSchedulerOccurrence.h"
#include "triggers/CSchedulerTriggerText.h"

#include "../support/CTestTriggers.h"
#include "../support/CTimeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using T = CTestTriggers;

// Day n of the month is bit n - 1 of the mask, so day 29 is bit 28. The literal 0x4001 in the text
// table follows the same rule: bits 0 and 14 are days 1 and 15.
constexpr DWORD DAY_29 = DWORD{1} << 28, DAY_30 = DWORD{1} << 29, DAY_31 = DWORD{1} << 30;

// The shared fixtures: every row of the tables below names one.
CSchedulerTrigger TwoWeeklyExample()
{
    // The last two arguments of Repeating are minutes: a start every 15 minutes for 120 minutes.
    // Disabled wraps a schedule that is otherwise valid, so the row expecting nothing due and
    // nothing next proves that the disabled state alone silences it.
    return T::Disabled(T::Until(T::Repeating(T::Weekly({2025, 1, 6}, 22, 0, 2, T::MON | T::FRI), 15, 120), {2025, 12, 31}));
}
CSchedulerTrigger TwoWeeklyAcrossMidnight()
{
    // 180 minutes from 22:00 run to 01:00 the next day, which gives the rows moments that fall on
    // a Saturday although only Monday and Friday are chosen.
    return T::Until(T::Repeating(T::Weekly({2025, 1, 6}, 22, 0, 2, T::MON | T::FRI), 15, 180), {2025, 12, 31});
}
// Counting three days from February 27 over the leap day gives March 1, 4, 7 and 10, so the end
// date is itself a due day and shows that the end is inclusive.
CSchedulerTrigger EveryThirdDayOverLeapDay() { return T::Until(T::Daily({2024, 2, 27}, 6, 30, 3), {2024, 3, 10}); }
CSchedulerTrigger DailyOverYearEnd() { return T::Daily({2024, 12, 30}, 23, 59, 1); }
CSchedulerTrigger On31st() { return T::MonthlyDate({2025, 1, 1}, 12, 0, DAY_31, CSchedulerTrigger::ALL_MONTHS); }
CSchedulerTrigger OnFebruary29() { return T::MonthlyDate({2025, 1, 1}, 8, 0, DAY_29, T::FEB); }
CSchedulerTrigger OnFebruary30() { return T::MonthlyDate({2025, 1, 1}, 8, 0, DAY_30, T::FEB); }
CSchedulerTrigger FourthThursdayOfNovember() { return T::MonthlyDow({2025, 1, 1}, 9, 0, 4, T::THU, T::NOV); }
// Week 5 means the last such weekday, not the fifth: in February 2025 it yields the 28th, which is
// only the fourth Friday.
CSchedulerTrigger LastFriday() { return T::MonthlyDow({2025, 1, 1}, 17, 0, 5, T::FRI, CSchedulerTrigger::ALL_MONTHS); }
// Each chosen weekday is counted on its own within the month, so June 2025 has two due days,
// Sunday the 1st and Monday the 2nd.
CSchedulerTrigger FirstSundayOrMonday() { return T::MonthlyDow({2025, 1, 1}, 7, 15, 1, T::SUN | T::MON, CSchedulerTrigger::ALL_MONTHS); }
CSchedulerTrigger OnceIn2025() { return T::Once({2025, 6, 15}, 10, 0); }
// The last start day is March 2, yet its repetitions run until 01:00 on March 3. The end date
// limits the day a run begins, not the repetitions that follow from it.
CSchedulerTrigger NightlyRepeatingPastMidnight() { return T::Until(T::Repeating(T::Daily({2025, 3, 1}, 23, 0, 1), 30, 120), {2025, 3, 2}); }
CSchedulerTrigger KilledAfterNinetyMinutes()
{
    // Interval 0 with a duration of 90 gives one start a day and still a window: due at 01:00,
    // window end at 02:30, and the next moment is 01:00 on the following day.
    CSchedulerTrigger trigger = T::Repeating(T::Daily({2025, 1, 1}, 1, 0, 1), 0, 90);
    trigger.rgFlags |= CSchedulerTrigger::FLAG_KILL_AT_DURATION_END;
    return trigger;
}
CSchedulerTrigger NightlyAt0130() { return T::Daily({2025, 3, 1}, 1, 30, 1); }
CSchedulerTrigger NightlyAt0200() { return T::Daily({2025, 3, 1}, 2, 0, 1); }
CSchedulerTrigger NightlyAt0230() { return T::Daily({2025, 3, 1}, 2, 30, 1); }
CSchedulerTrigger HalfHourlyFrom0100() { return T::Repeating(T::Daily({2025, 3, 1}, 1, 0, 1), 30, 180); }

// One question to the occurrence code and its expected answers. The moment strings are UTC, with
// seconds given only where a row needs them.
struct CRow
{
    const char* pszName;
    CSchedulerTrigger trigger;
    const char* pszNow;
    const char* pszLastStarted; // null: nothing started yet
    const char* pszDue;         // null: nothing due
    // Null stands for a window that ends at the due moment itself, which is what triggers without
    // a duration are expected to report.
    const char* pszWindowEnd;
    const char* pszNext;        // the first due moment after now; null: none
};

// Turns the null of a table cell into an empty optional, the form in which DueAt is told that
// nothing has started yet.
std::optional<std::time_t> Moment(const char* psz)
{
    return psz == nullptr ? std::nullopt : std::optional<std::time_t>(T::Utc(psz));
}

// Both overloads of Text must produce the same format, because CheckRows compares their results
// directly. Comparing text lets a failed row show readable times instead of seconds since the
// epoch.
std::string Text(const std::optional<CSchedulerDueMoment>& due)
{
    return due ? T::UtcText(due->tMoment) + " to " + T::UtcText(due->tWindowEnd) : "none";
}

std::string Text(const char* pszMoment, const char* pszEnd)
{
    if (pszMoment == nullptr)
        return "none";
    // The strings go through Utc and back through UtcText so that a cell written without seconds
    // gets the same form as a computed moment. A missing end falls back to the due moment.
    return T::UtcText(T::Utc(pszMoment)) + " to " + T::UtcText(T::Utc(pszEnd != nullptr ? pszEnd : pszMoment));
}

void CheckRows(const std::vector<CRow>& rows)
{
    for (const CRow& row : rows)
    {
        // Many rows share a name, so the trace adds the queried time to tell a failing row from
        // its neighbours.
        SCOPED_TRACE(std::string(row.pszName) + " at " + row.pszNow);
        const CSchedulerOccurrence occurrence(row.trigger);
        const std::time_t tNow = T::Utc(row.pszNow);
        // DueAt is expected to give the latest moment not after now, provided it is at most 60
        // minutes old and has not been started. With half-hourly repeats at 00:15 that is 00:00,
        // not 23:30, though both are recent enough. Once the latest one has started, the answer is
        // none rather than an older moment.
        EXPECT_EQ(Text(occurrence.DueAt(tNow, Moment(row.pszLastStarted))), Text(row.pszDue, row.pszWindowEnd));
        // NextAfter is strictly later than now, so asking at a due moment yields the one after it.
        // It takes no last start, and only its moment is compared here, not its window end.
        const std::optional<CSchedulerDueMoment> next = occurrence.NextAfter(tNow);
        EXPECT_EQ(next ? T::UtcText(next->tMoment) : "none", row.pszNext ? T::UtcText(T::Utc(row.pszNext)) : "none");
    }
}

class CSchedulerOccurrenceTest : public testing::Test
{
protected:
    // The zone is set up before each test body runs. Under UTC a trigger's wall-clock time and the
    // row's UTC text read the same, so this table needs no conversion.
    CTimeZone m_zone{"UTC"};
};

// Weeks are counted from the start date: January 6 begins an active week, the 13th an idle one and
// the 20th the next active one. A window's end yields no new start: at 01:00 the answer is still
// 00:45, just 15 minutes late.
TEST_F(CSchedulerOccurrenceTest, DueMomentAndNextRunOfEveryKind)
{
    CheckRows({
        // Every two weeks on Monday and Friday, repeating past midnight, until the year's end.
        {"two-weekly", TwoWeeklyAcrossMidnight(), "2025-01-10 22:00", nullptr, "2025-01-10 22:00", "2025-01-11 01:00", "2025-01-10 22:15"},
        {"two-weekly", TwoWeeklyAcrossMidnight(), "2025-01-06 21:59:59", nullptr, nullptr, nullptr, "2025-01-06 22:00"},
        {"two-weekly", TwoWeeklyAcrossMidnight(), "2025-01-11 00:45", nullptr, "2025-01-11 00:45", "2025-01-11 01:00", "2025-01-20 22:00"},
        {"two-weekly", TwoWeeklyAcrossMidnight(), "2025-01-11 01:00", nullptr, "2025-01-11 00:45", "2025-01-11 01:00", "2025-01-20 22:00"},
        {"two-weekly", TwoWeeklyAcrossMidnight(), "2025-01-11 00:50", "2025-01-11 00:45", nullptr, nullptr, "2025-01-20 22:00"},
        {"two-weekly off week", TwoWeeklyAcrossMidnight(), "2025-01-13 22:00", nullptr, nullptr, nullptr, "2025-01-20 22:00"},
        {"two-weekly off week", TwoWeeklyAcrossMidnight(), "2025-01-17 22:30", nullptr, nullptr, nullptr, "2025-01-20 22:00"},
        {"two-weekly last", TwoWeeklyAcrossMidnight(), "2025-12-27 01:00", nullptr, "2025-12-27 00:45", "2025-12-27 01:00", nullptr},
        {"two-weekly disabled", TwoWeeklyExample(), "2025-01-10 22:00", nullptr, nullptr, nullptr, nullptr},
        // Every third day over February 29, until March 10.
        {"every third day", EveryThirdDayOverLeapDay(), "2024-02-29 06:30", nullptr, nullptr, nullptr, "2024-03-01 06:30"},
        {"every third day", EveryThirdDayOverLeapDay(), "2024-03-01 06:30", nullptr, "2024-03-01 06:30", nullptr, "2024-03-04 06:30"},
        {"every third day", EveryThirdDayOverLeapDay(), "2024-03-10 06:30", nullptr, "2024-03-10 06:30", nullptr, nullptr},
        {"every third day", EveryThirdDayOverLeapDay(), "2024-02-26 12:00", nullptr, nullptr, nullptr, "2024-02-27 06:30"},
        {"daily", DailyOverYearEnd(), "2024-12-31 23:59:30", nullptr, "2024-12-31 23:59", nullptr, "2025-01-01 23:59"},
        // The 31st skips the short months; February 29 waits for a leap year; the 30th never comes.
        {"31st", On31st(), "2025-01-31 12:00", nullptr, "2025-01-31 12:00", nullptr, "2025-03-31 12:00"},
        {"31st", On31st(), "2025-04-30 12:00", nullptr, nullptr, nullptr, "2025-05-31 12:00"},
        {"31st", On31st(), "2025-12-31 12:59", "2025-10-31 12:00", "2025-12-31 12:00", nullptr, "2026-01-31 12:00"},
        {"February 29", OnFebruary29(), "2025-03-01 00:00", nullptr, nullptr, nullptr, "2028-02-29 08:00"},
        {"February 29", OnFebruary29(), "2028-02-29 08:30", nullptr, "2028-02-29 08:00", nullptr, "2032-02-29 08:00"},
        {"February 30", OnFebruary30(), "2025-01-01 00:00", nullptr, nullptr, nullptr, nullptr},
        // The fourth Thursday of November, the last Friday, the first Sunday or Monday.
        {"fourth Thursday", FourthThursdayOfNovember(), "2025-11-27 09:00", nullptr, "2025-11-27 09:00", nullptr, "2026-11-26 09:00"},
        {"fourth Thursday", FourthThursdayOfNovember(), "2025-11-20 09:00", nullptr, nullptr, nullptr, "2025-11-27 09:00"},
        {"last Friday", LastFriday(), "2025-01-31 17:00", nullptr, "2025-01-31 17:00", nullptr, "2025-02-28 17:00"},
        {"last Friday", LastFriday(), "2025-01-24 17:00", nullptr, nullptr, nullptr, "2025-01-31 17:00"},
        {"last Friday", LastFriday(), "2025-03-01 00:00", nullptr, nullptr, nullptr, "2025-03-28 17:00"},
        {"first Sunday or Monday", FirstSundayOrMonday(), "2025-06-01 07:15", nullptr, "2025-06-01 07:15", nullptr, "2025-06-02 07:15"},
        {"first Sunday or Monday", FirstSundayOrMonday(), "2025-06-02 07:15", nullptr, "2025-06-02 07:15", nullptr, "2025-07-06 07:15"},
        // Once, in its year only; 60 minutes late still starts, 61 does not; a repeated fire does not.
        {"once", OnceIn2025(), "2025-06-01 00:00", nullptr, nullptr, nullptr, "2025-06-15 10:00"},
        {"once", OnceIn2025(), "2025-06-15 10:00", nullptr, "2025-06-15 10:00", nullptr, nullptr},
        {"once 60 late", OnceIn2025(), "2025-06-15 11:00", nullptr, "2025-06-15 10:00", nullptr, nullptr},
        {"once 60 late and a second", OnceIn2025(), "2025-06-15 11:00:01", nullptr, nullptr, nullptr, nullptr},
        {"once 61 late", OnceIn2025(), "2025-06-15 11:01", nullptr, nullptr, nullptr, nullptr},
        {"once fired again", OnceIn2025(), "2025-06-15 10:00:40", "2025-06-15 10:00", nullptr, nullptr, nullptr},
        {"once next year", OnceIn2025(), "2026-06-15 10:00", nullptr, nullptr, nullptr, nullptr},
        // Repetition past midnight belongs to the day it started on, even past the end date.
        {"past midnight", NightlyRepeatingPastMidnight(), "2025-03-03 00:30", nullptr, "2025-03-03 00:30", "2025-03-03 01:00", nullptr},
        {"past midnight", NightlyRepeatingPastMidnight(), "2025-03-02 00:15", nullptr, "2025-03-02 00:00", "2025-03-02 01:00", "2025-03-02 00:30"},
        {"past midnight", NightlyRepeatingPastMidnight(), "2025-03-03 23:00", nullptr, nullptr, nullptr, nullptr},
        // Windows that overlap: a minute both make due ends with the later window.
        {"overlapping windows", T::Repeating(T::Daily({2024, 1, 1}, 0, 0, 2), 60, 4320), "2024-01-03 00:00", nullptr, "2024-01-03 00:00", "2024-01-06 00:00", "2024-01-03 01:00"},
        {"overlapping windows", T::Repeating(T::Daily({2024, 1, 1}, 0, 0, 2), 60, 4320), "2024-01-02 05:30", nullptr, "2024-01-02 05:00", "2024-01-04 00:00", "2024-01-02 06:00"},
        {"window", KilledAfterNinetyMinutes(), "2025-05-05 01:10", nullptr, "2025-05-05 01:00", "2025-05-05 02:30", "2025-05-06 01:00"},
    });
}

// Central European time: on 2025-03-30 the clock jumps from 02:00 to 03:00 (01:00 UTC), on
// 2025-10-26 it goes back from 03:00 to 02:00 (01:00 UTC). Lateness is elapsed time: 60
// minutes after its moment a start is still due, a second later it is not, whatever the clock
// on the wall shows in between.
TEST_F(CSchedulerOccurrenceTest, LocalTimeAcrossTheClockChanges)
{
    // Constructed after the fixture's UTC zone and kept alive until the end of the test, so that
    // every row is evaluated in Berlin time.
    const CTimeZone berlin("Europe/Berlin");
    // Repetitions are laid out on the wall clock, not in elapsed time. The half-hourly window from
    // 01:00 to 04:00 spans four real hours in October and two in March. In October 02:30 is due
    // only at its first passing, so the next moment is 03:00 CET, 90 real minutes later. In March
    // 02:00 and 02:30 both fall on the jump at 01:00 UTC, and 03:30 CEST follows.
    CheckRows({
        // An ordinary day: 02:30 CET is 01:30 UTC.
        {"02:30 ordinary day", NightlyAt0230(), "2025-03-29 02:30", nullptr, "2025-03-29 01:30", nullptr, "2025-03-30 01:00"},
        {"02:30 ordinary day", NightlyAt0230(), "2025-03-29 02:30:01", nullptr, nullptr, nullptr, "2025-03-30 01:00"},
        // Skipped, 02:30 stands for the jump, 03:00 CEST; 04:00 CEST is 60 minutes after it.
        {"02:30 skipped", NightlyAt0230(), "2025-03-30 01:00", nullptr, "2025-03-30 01:00", nullptr, "2025-03-31 00:30"},
        {"02:30 skipped", NightlyAt0230(), "2025-03-30 00:59", nullptr, nullptr, nullptr, "2025-03-30 01:00"},
        {"02:30 skipped, at 03:59:59", NightlyAt0230(), "2025-03-30 01:59:59", nullptr, "2025-03-30 01:00", nullptr, "2025-03-31 00:30"},
        {"02:30 skipped, at 04:00", NightlyAt0230(), "2025-03-30 02:00", nullptr, "2025-03-30 01:00", nullptr, "2025-03-31 00:30"},
        {"02:30 skipped, at 04:00:01", NightlyAt0230(), "2025-03-30 02:00:01", nullptr, nullptr, nullptr, "2025-03-31 00:30"},
        {"02:30 skipped, started", NightlyAt0230(), "2025-03-30 02:00", "2025-03-30 01:00", nullptr, nullptr, "2025-03-31 00:30"},
        // 01:30 CET, before the jump, is 60 minutes old at 03:30 CEST.
        {"01:30 before the jump", NightlyAt0130(), "2025-03-30 01:30", nullptr, "2025-03-30 00:30", nullptr, "2025-03-30 23:30"},
        {"01:30 before the jump", NightlyAt0130(), "2025-03-30 01:30:01", nullptr, nullptr, nullptr, "2025-03-30 23:30"},
        // Twice, 02:30 stands for its first time, 02:30 CEST; the second 02:30, CET, is 60 minutes
        // after it, and 03:29 CET, a wall hour after it, is 119 minutes.
        {"02:30 twice", NightlyAt0230(), "2025-10-26 00:30", nullptr, "2025-10-26 00:30", nullptr, "2025-10-27 01:30"},
        {"02:30 twice", NightlyAt0230(), "2025-10-26 01:30", "2025-10-26 00:30", nullptr, nullptr, "2025-10-27 01:30"},
        {"02:30 twice", NightlyAt0230(), "2025-10-26 01:30", nullptr, "2025-10-26 00:30", nullptr, "2025-10-27 01:30"},
        {"02:30 twice, second 02:30:01", NightlyAt0230(), "2025-10-26 01:30:01", nullptr, nullptr, nullptr, "2025-10-27 01:30"},
        {"02:30 twice, at 03:29", NightlyAt0230(), "2025-10-26 02:29", nullptr, nullptr, nullptr, "2025-10-27 01:30"},
        // 02:00 CEST is 60 minutes old at the moment the clock goes back to 02:00 CET.
        {"02:00 twice, at the turn", NightlyAt0200(), "2025-10-26 01:00", nullptr, "2025-10-26 00:00", nullptr, "2025-10-27 01:00"},
        {"02:00 twice, a second after", NightlyAt0200(), "2025-10-26 01:00:01", nullptr, nullptr, nullptr, "2025-10-27 01:00"},
        {"half-hourly", HalfHourlyFrom0100(), "2025-10-26 00:30", nullptr, "2025-10-26 00:30", "2025-10-26 03:00", "2025-10-26 02:00"},
        {"half-hourly", HalfHourlyFrom0100(), "2025-10-26 01:45", "2025-10-26 00:30", nullptr, nullptr, "2025-10-26 02:00"},
        {"half-hourly", HalfHourlyFrom0100(), "2025-10-26 02:00", "2025-10-26 00:30", "2025-10-26 02:00", "2025-10-26 03:00", "2025-10-26 02:30"},
        {"half-hourly", HalfHourlyFrom0100(), "2025-03-30 00:30", nullptr, "2025-03-30 00:30", "2025-03-30 02:00", "2025-03-30 01:00"},
        {"half-hourly", HalfHourlyFrom0100(), "2025-03-30 01:00", "2025-03-30 00:30", "2025-03-30 01:00", "2025-03-30 02:00", "2025-03-30 01:30"},
    });
}

TEST_F(CSchedulerOccurrenceTest, EventKindsNeverOccur)
{
    // These kinds wait for an event and not for a clock time, so both queries must come back empty
    // whatever moment is asked about.
    for (WORD wType : {CSchedulerTrigger::EVENT_TRIGGER_ON_IDLE, CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART, CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON})
    {
        const CSchedulerOccurrence occurrence(T::Event(wType));
        EXPECT_FALSE(occurrence.DueAt(T::Utc("2025-01-01 12:00"), std::nullopt));
        EXPECT_FALSE(occurrence.NextAfter(T::Utc("2024-01-01 00:00")));
    }
}

TEST_F(CSchedulerOccurrenceTest, TextOfTheSameFixtures)
{
    const struct
    {
        CSchedulerTrigger trigger;
        // Weekdays are listed from Monday although Sunday is the lowest bit, hence "Mon, Sun".
        // Whole hours are written as hours, while 90 stays in minutes. A trigger with a zero
        // interval or an empty day mask is still described, with "(invalid)" at the end.
        const char16_t* pszText;
    } rows[] = {
        {TwoWeeklyExample(), u"At 22:00 every 2 weeks on Mon, Fri, starting 2025-01-06, every 15 minutes for 2 hours, until 2025-12-31 (disabled)"},
        {TwoWeeklyAcrossMidnight(), u"At 22:00 every 2 weeks on Mon, Fri, starting 2025-01-06, every 15 minutes for 3 hours, until 2025-12-31"},
        {EveryThirdDayOverLeapDay(), u"At 06:30 every 3 days, starting 2024-02-27, until 2024-03-10"},
        {DailyOverYearEnd(), u"At 23:59 every day, starting 2024-12-30"},
        {On31st(), u"At 12:00 on day 31 of every month, starting 2025-01-01"},
        {OnFebruary29(), u"At 08:00 on day 29 of Feb, starting 2025-01-01"},
        {T::MonthlyDate({2025, 1, 1}, 8, 5, 0x4001, 0x41), u"At 08:05 on days 1, 15 of Jan, Jul, starting 2025-01-01"},
        {FourthThursdayOfNovember(), u"At 09:00 on the fourth Thu of Nov, starting 2025-01-01"},
        {LastFriday(), u"At 17:00 on the last Fri of every month, starting 2025-01-01"},
        {FirstSundayOrMonday(), u"At 07:15 on the first Mon, Sun of every month, starting 2025-01-01"},
        {OnceIn2025(), u"At 10:00 on 2025-06-15"},
        {NightlyRepeatingPastMidnight(), u"At 23:00 every day, starting 2025-03-01, every 30 minutes for 2 hours, until 2025-03-02"},
        {KilledAfterNinetyMinutes(), u"At 01:00 every day, starting 2025-01-01, for 90 minutes, then stopped"},
        {T::Weekly({2025, 1, 6}, 6, 0, 1, CSchedulerTrigger::ALL_DAYS), u"At 06:00 every week on Mon, Tue, Wed, Thu, Fri, Sat, Sun, starting 2025-01-06"},
        {T::Repeating(T::Once({2025, 6, 15}, 10, 0), 1, 60), u"At 10:00 on 2025-06-15, every 1 minute for 1 hour"},
        {T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART), u"At system start-up (not run here)"},
        {T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON), u"At logon (not run here)"},
        {T::Disabled(T::Event(CSchedulerTrigger::EVENT_TRIGGER_ON_IDLE)), u"When idle (not run here) (disabled)"},
        {T::Daily({2025, 1, 1}, 0, 0, 0), u"At 00:00 every 0 days, starting 2025-01-01 (invalid)"},
        {T::Weekly({2025, 1, 6}, 6, 0, 1, 0), u"At 06:00 every week on no day, starting 2025-01-06 (invalid)"},
        {T::MonthlyDate({2025, 1, 1}, 6, 0, 0, 0), u"At 06:00 on no day of no month, starting 2025-01-01 (invalid)"},
        {T::Until(T::Repeating(T::Weekly({2025, 1, 6}, 6, 0, 1, 0x3E), 10, 60), {2025, 12, 31}),
         u"At 06:00 every week on Mon, Tue, Wed, Thu, Fri, starting 2025-01-06, every 10 minutes for 1 hour, until 2025-12-31"},
    };
    // No trace is needed here, since the expected text in a failure message already identifies the
    // row.
    for (const auto& row : rows)
        EXPECT_EQ(CSchedulerTriggerText::Describe(row.trigger), CString(row.pszText));
}
}
