/*
 * Replays 366 days of cron in UTC and checks that trigger lines and the occurrence guard together
 * start a task at its due moments and at no others. The fixtures become one task each,
 * CSchedulerCronLines turns the tasks into crontab lines, and CCronMatcher parses those lines
 * independently of the production code. For each minute, a matching line asks
 * CSchedulerOccurrence::DueAt, passing the last start recorded for that fixture. The starts
 * collected this way are finally compared with the chain that NextAfter gives for the same span.
 */
#include "crontab/CSchedulerCronLines.h"
#include "rules/CSchedulerOccurrence.h"

#include "../support/CTestTriggers.h"
#include "../support/CTimeZone.h"

#include <gtest/gtest.h>

#include <bitset>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A year of minutes in UTC as cron would live it: a matcher of our own reads the five fields
// of each line, fires the lines whose fields match the minute, and each fire asks the guard.
// What starts must be exactly the trigger's due moments, each at its own minute, so a field
// too narrow fails like a missing line and one too wide must be narrowed by the guard.
namespace
{
using T = CTestTriggers;

constexpr WORD ALL_MONTHS_OF_YEAR = CSchedulerTrigger::ALL_MONTHS;

// One line's fields as cron reads them (values, ranges, steps, lists, "*").
class CCronMatcher
{
public:
    explicit CCronMatcher(const std::string& strLine)
    {
        std::istringstream in(strLine);
        std::string fields[5];
        for (std::string& strField : fields)
            in >> strField;
        m_minutes = Parse(fields[0], 0, 59);
        m_hours = Parse(fields[1], 0, 23);
        m_monthDays = Parse(fields[2], 1, 31);
        m_months = Parse(fields[3], 1, 12);
        // Day 7 is accepted as a second name for Sunday and folded onto 0, because tm_wday counts
        // Sunday as 0 and never yields 7.
        m_weekdays = Parse(fields[4], 0, 7);
        if (m_weekdays[7])
            m_weekdays[0] = true;
        m_bMonthDayStar = fields[2][0] == '*';
        m_bWeekdayStar = fields[4][0] == '*';
        std::string strDispatcher, strFire;
        in >> strDispatcher >> strFire >> m_strId; // the dispatcher is quoted without blanks here
    }

    bool BothDaysRestricted() const { return !m_bMonthDayStar && !m_bWeekdayStar; }
    const std::string& GetId() const { return m_strId; }

    bool Matches(const std::tm& tm) const
    {
        // tm_mon counts from 0 while cron's months count from 1, hence the + 1; the other fields
        // use the same numbering in both.
        if (!m_minutes[tm.tm_min] || !m_hours[tm.tm_hour] || !m_months[tm.tm_mon + 1])
            return false;
        const bool bMonthDay = m_monthDays[tm.tm_mday];
        const bool bWeekday = m_weekdays[tm.tm_wday];
        // cron's rule: with both day fields restricted, either one will do.
        if (BothDaysRestricted())
            return bMonthDay || bWeekday;
        return bMonthDay && bWeekday;
    }

private:
    // Turns one field into a bit set indexed by the value itself, so bit 5 of the minutes means
    // minute 5. The items of a list are merged, and a value outside nLow to nHigh throws, which
    // fails the test instead of quietly matching nothing.
    static std::bitset<64> Parse(const std::string& strField, int nLow, int nHigh)
    {
        std::bitset<64> bits;
        std::istringstream in(strField);
        for (std::string strItem; std::getline(in, strItem, ',');)
        {
            int nStep = 1;
            if (const std::size_t nSlash = strItem.find('/'); nSlash != std::string::npos)
            {
                nStep = std::stoi(strItem.substr(nSlash + 1));
                strItem.resize(nSlash);
            }
            int nFirst = nLow, nLast = nHigh;
            if (strItem != "*")
            {
                const std::size_t nDash = strItem.find('-');
                nFirst = std::stoi(strItem.substr(0, nDash));
                // A lone number with a step runs to the top of the field: "5/15" in the minutes
                // gives 5, 20, 35 and 50, while plain "5" gives only 5.
                nLast = nDash == std::string::npos ? (nStep > 1 ? nHigh : nFirst) : std::stoi(strItem.substr(nDash + 1));
            }
            // The range check keeps the index below inside the 64 bits, and a step below 1 is
            // refused because the loop would not advance.
            if (nFirst < nLow || nLast > nHigh || nFirst > nLast || nStep < 1)
                throw std::invalid_argument("bad cron field " + strField);
            for (int n = nFirst; n <= nLast; n += nStep)
                bits[n] = true;
        }
        return bits;
    }

    std::bitset<64> m_minutes, m_hours, m_monthDays, m_months, m_weekdays;
    bool m_bMonthDayStar = true;
    bool m_bWeekdayStar = true;
    std::string m_strId;
};

struct CFixture
{
    const char* pszName;
    CSchedulerTrigger trigger;
};

// The order matters: the last two fixtures must be the ones without a moment in the year, since
// the test counts lines and checks for empty results by position. Month days are bits starting at
// the 1st, so a shift by 30 means the 31st and 0x70000000 covers the 29th to the 31st. Durations
// are in minutes: 4320 is three days, so windows begun every second day overlap by one day.
std::vector<CFixture> Fixtures()
{
    return {
        {"every third day", T::Daily({2023, 12, 1}, 6, 30, 3)},
        {"two-weekly past midnight", T::Until(T::Repeating(T::Weekly({2023, 12, 4}, 22, 0, 2, T::MON | T::FRI), 15, 180), {2024, 10, 31})},
        {"three-weekly Wednesday", T::Weekly({2023, 11, 29}, 5, 45, 3, T::WED)},
        {"31st", T::MonthlyDate({2023, 1, 1}, 12, 0, DWORD{1} << 30, ALL_MONTHS_OF_YEAR)},
        {"February 29", T::MonthlyDate({2023, 1, 1}, 8, 0, DWORD{1} << 28, T::FEB)},
        {"28th of February past midnight", T::Repeating(T::MonthlyDate({2023, 1, 1}, 23, 0, DWORD{1} << 27, T::FEB), 60, 120)},
        {"29th to 31st, two minutes", T::Repeating(T::MonthlyDate({2023, 1, 1}, 23, 59, 0x70000000, ALL_MONTHS_OF_YEAR), 1, 2)},
        {"fourth Thursday of November past midnight", T::Repeating(T::MonthlyDow({2023, 1, 1}, 23, 30, 4, T::THU, T::NOV), 30, 60)},
        {"last Friday past midnight", T::Until(T::Repeating(T::MonthlyDow({2023, 1, 1}, 23, 30, 5, T::FRI, ALL_MONTHS_OF_YEAR), 30, 60), {2024, 9, 30})},
        {"first Sunday or Monday", T::MonthlyDow({2023, 1, 1}, 7, 15, 1, T::SUN | T::MON, ALL_MONTHS_OF_YEAR)},
        {"last Saturday or Sunday", T::MonthlyDow({2023, 1, 1}, 18, 5, 5, T::SAT | T::SUN, ALL_MONTHS_OF_YEAR)},
        {"once", T::Once({2024, 6, 15}, 10, 0)},
        {"once over the year end", T::Repeating(T::Once({2023, 12, 31}, 23, 30), 30, 120)},
        {"every 90 minutes overnight", T::Repeating(T::Daily({2023, 12, 1}, 22, 10, 1), 90, 600)},
        {"every 7 minutes", T::Until(T::Repeating(T::Daily({2024, 3, 1}, 10, 3, 5), 7, 60), {2024, 5, 1})},
        {"Saturday for 25 hours", T::Repeating(T::Weekly({2023, 12, 1}, 23, 0, 1, T::SAT), 60, 1500)},
        {"overlapping three-day windows", T::Until(T::Repeating(T::Daily({2024, 1, 1}, 0, 0, 2), 60, 4320), {2024, 2, 1})},
        {"disabled", T::Disabled(T::Daily({2023, 12, 1}, 6, 0, 1))},
        {"never", T::MonthlyDate({2023, 1, 1}, 8, 0, DWORD{1} << 29, T::FEB)},
    };
}

// Pads the index to twelve digits, so fixture 3 ends in 000000000003. The same text is the task's
// id, the third word of the command in its line and the key that leads back to the fixture.
std::string IdOf(std::size_t nFixture)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "{00000000-0000-0000-0000-%012zu}", nFixture);
    return sz;
}

TEST(CSchedulerCronYearTest, TheLinesAndTheGuardStartExactlyTheDueMoments)
{
    const CTimeZone utc("UTC");
    const std::time_t tStart = T::Utc("2023-12-15 00:00");
    const std::time_t tEnd = T::Utc("2024-12-15 00:00");
    const std::vector<CFixture> fixtures = Fixtures();

    // One task per fixture, so each has its own last start.
    std::vector<CSchedulerCronTask> tasks;
    for (std::size_t n = 0; n < fixtures.size(); ++n)
        tasks.push_back({CString(IdOf(n)), 0, true, {fixtures[n].trigger}});
    std::vector<std::string> lines;
    CString strError;
    ASSERT_TRUE(CSchedulerCronLines(u"/opt/orvane/Orvane_Sched").Of(tasks, tStart, lines, strError)) << strError;
    EXPECT_EQ(lines.size(), fixtures.size() - 2); // none for the disabled one, none for the one that never comes

    std::map<std::string, std::size_t> fixtureOfId;
    for (std::size_t n = 0; n < fixtures.size(); ++n)
        fixtureOfId[IdOf(n)] = n;
    std::vector<CCronMatcher> matchers;
    for (const std::string& strLine : lines)
    {
        matchers.emplace_back(strLine);
        // With both day fields restricted, cron would fire on either one. The lines must therefore
        // leave one of them as a star and let the guard drop the surplus days.
        EXPECT_FALSE(matchers.back().BothDaysRestricted()) << strLine;
    }

    // What ran before the year counts as started.
    std::vector<std::optional<std::time_t>> lastStarted(fixtures.size());
    // Asking one second before the start leaves a moment exactly at tStart still to be run, so the
    // replay has to produce it.
    for (std::size_t n = 0; n < fixtures.size(); ++n)
        if (auto due = CSchedulerOccurrence(fixtures[n].trigger).DueAt(tStart - 1, std::nullopt))
            lastStarted[n] = due->tMoment;

    std::vector<std::vector<std::time_t>> started(fixtures.size());
    // The span starts on a full minute and includes 29 February 2024, which the leap-day fixture
    // needs to have a moment at all.
    for (std::time_t t = tStart; t < tEnd; t += 60)
    {
        std::tm tm{};
        gmtime_r(&t, &tm);
        for (const CCronMatcher& matcher : matchers)
        {
            if (!matcher.Matches(tm))
                continue;
            const std::size_t n = fixtureOfId.at(matcher.GetId());
            // A line may fire on minutes that are not due; the guard then returns nothing. If the
            // line had missed an earlier moment, the guard could hand that one back here, and the
            // comparison with t below reports it as late.
            const auto due = CSchedulerOccurrence(fixtures[n].trigger).DueAt(t, lastStarted[n]);
            if (!due)
                continue;
            EXPECT_EQ(due->tMoment, t) << fixtures[n].pszName << " started late at " << T::UtcText(t);
            started[n].push_back(due->tMoment);
            // Passed to DueAt at this fixture's next fire, so the guard knows which moments are
            // already done.
            lastStarted[n] = due->tMoment;
        }
    }

    for (std::size_t n = 0; n < fixtures.size(); ++n)
    {
        std::vector<std::time_t> expected;
        const CSchedulerOccurrence occurrence(fixtures[n].trigger);
        // Starting at tStart - 1 includes a moment at tStart itself. Each found moment is passed
        // back in, so the loop ends only because NextAfter moves strictly forward.
        for (auto next = occurrence.NextAfter(tStart - 1); next && next->tMoment < tEnd; next = occurrence.NextAfter(next->tMoment))
            expected.push_back(next->tMoment);
        // Compared as text so that a mismatch prints readable dates instead of seconds.
        std::vector<std::string> startedText, expectedText;
        for (std::time_t t : started[n])
            startedText.push_back(T::UtcText(t));
        for (std::time_t t : expected)
            expectedText.push_back(T::UtcText(t));
        EXPECT_EQ(startedText, expectedText) << fixtures[n].pszName;
        // Only the last two fixtures (disabled, never) have no moment in the year.
        EXPECT_EQ(expected.empty(), n + 2 >= fixtures.size()) << fixtures[n].pszName;
    }
}
}
