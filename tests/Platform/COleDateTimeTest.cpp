/*
 * Checks a date value stored as a serial, a double that counts days from 1899-12-30 with the time
 * of day as its fraction. The tests create values from text, from parts or by writing the serial
 * directly, then read them back through the getters or as formatted text. Bad input shows in the
 * status, in getters that return -1 and in a fixed text from Format; an unknown format specifier
 * throws instead.
 */
#include <gtest/gtest.h>

#include "COleDateTime.h"
#include "CPlatformException.h"

namespace
{
// The fields stand in the argument order of the constructor and of SetDateTime, so a table row
// reads like a call. Some rows hold impossible values on purpose.
struct Parts
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
};

void ExpectParts(const COleDateTime& dt, const Parts& expected, const std::string& strWhat)
{
    SCOPED_TRACE(strWhat);
    // ASSERT leaves only this helper, so the caller goes on with its next case. Stopping here
    // spares six more failures, as the getters of an invalid value have no parts to give.
    ASSERT_EQ(COleDateTime::valid, dt.GetStatus());
    EXPECT_EQ(expected.nYear, dt.GetYear());
    EXPECT_EQ(expected.nMonth, dt.GetMonth());
    EXPECT_EQ(expected.nDay, dt.GetDay());
    EXPECT_EQ(expected.nHour, dt.GetHour());
    EXPECT_EQ(expected.nMinute, dt.GetMinute());
    EXPECT_EQ(expected.nSecond, dt.GetSecond());
}

COleDateTime Parsed(const char16_t* pszText)
{
    COleDateTime dt;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
    // failed parse the invalid value is still returned, and the caller's own check fails too.
    EXPECT_TRUE(dt.ParseDateTime(pszText)) << CString(pszText).ToUtf8();
    return dt;
}
} // namespace

TEST(COleDateTimeTest, ParseAcceptsTheFixedForms)
{
    // A first number of four digits means year, month, day; otherwise the order is month, day,
    // year. Dash, slash, dot and blank separate the parts, also with blanks around a dash.
    // 2000-02-29 exists because 2000 is divisible by 400.
    const struct
    {
        const char16_t* pszText;
        Parts expected;
    } aCases[] = {
        {u"2020-01-15", {2020, 1, 15, 0, 0, 0}},
        {u"2020/1/5", {2020, 1, 5, 0, 0, 0}},
        {u"2020.01.15 13:45:30", {2020, 1, 15, 13, 45, 30}},
        {u"2020 01 15", {2020, 1, 15, 0, 0, 0}},
        {u"2020 - 01 - 15", {2020, 1, 15, 0, 0, 0}},
        {u"1/15/2020", {2020, 1, 15, 0, 0, 0}},
        {u"01-15-2020 08:05", {2020, 1, 15, 8, 5, 0}},
        {u"12.31.1999 23:59:59", {1999, 12, 31, 23, 59, 59}},
        {u"  2020-01-15 12:30:00 \t", {2020, 1, 15, 12, 30, 0}},
        {u"2020-02-29", {2020, 2, 29, 0, 0, 0}},
        {u"2000-02-29", {2000, 2, 29, 0, 0, 0}},
        {u"0100-01-01", {100, 1, 1, 0, 0, 0}},
        {u"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
        {u"1776-07-04 10:00", {1776, 7, 4, 10, 0, 0}},
        // a time alone lies on the day of serial 0
        {u"12:30", {1899, 12, 30, 12, 30, 0}},
        {u"7:05:09", {1899, 12, 30, 7, 5, 9}},
        {u"0:00", {1899, 12, 30, 0, 0, 0}},
    };
    for (const auto& testCase : aCases)
        ExpectParts(Parsed(testCase.pszText), testCase.expected, CString(testCase.pszText).ToUtf8());
}

TEST(COleDateTimeTest, ParseRejectsEverythingElse)
{
    // A half-day marker demands an hour from 1 to 12, so both "13:00 PM" and "0:30 AM" fail. A
    // year has two or four digits, which rules out "1/15/020" and "1/15/2". The time must follow
    // the date after a blank, and 1900-02-29 fails because 1900 was no leap year.
    const char16_t* apszTexts[] = {
        u"", u"   ", u"abc", u"2020-01-15x", u"x2020-01-15", u"2020-Jan-15", u"12:30:00.5",
        u"2020-01-15 12:30:00.123", u"2020-13-01", u"2020-00-10", u"2020-01-00", u"2020-04-31",
        u"2021-02-29", u"1900-02-29", u"24:00", u"12:60", u"12:30:60", u"13:00 PM", u"0:30 AM",
        u"12:30 XM", u"12:30 PMX", u"12:30 P", u"2020-01", u"1/15", u"2020-01-15-01",
        u"2020-01-15-12:30", u"2020-01-15T12:30", u"2020--01-15", u"2020-/01-15", u"0099-12-31",
        u"10000-01-01", u"123/1/2020", u"1/15/020", u"1/15/2", u"12::30", u"123:00", u"12:30:",
        u":30", u"-1/15/2020", u"2020-01-15 12", u"12:30 2020-01-15",
    };
    for (const char16_t* pszText : apszTexts)
    {
        // Starts out valid, so the invalid status checked below can only come from the failed
        // parse.
        COleDateTime dt(2020, 1, 1, 0, 0, 0);
        EXPECT_FALSE(dt.ParseDateTime(pszText)) << CString(pszText).ToUtf8();
        EXPECT_EQ(COleDateTime::invalid, dt.GetStatus()) << CString(pszText).ToUtf8();
    }
}

TEST(COleDateTimeTest, TwoDigitYearsFallIn1930To2029)
{
    // The window turns at 30: "29" is 2029 and "30" is 1930. Four digits are taken as written, so
    // "0130" is the year 130 and not 1930.
    const struct
    {
        const char16_t* pszText;
        int nYear;
    } aCases[] = {
        {u"1/1/00", 2000}, {u"1/1/29", 2029}, {u"1/1/30", 1930}, {u"1/1/99", 1999}, {u"1/1/0130", 130},
    };
    for (const auto& testCase : aCases)
        EXPECT_EQ(testCase.nYear, Parsed(testCase.pszText).GetYear()) << CString(testCase.pszText).ToUtf8();
}

TEST(COleDateTimeTest, DayHalfMarkersMapToTheTwentyFourHourClock)
{
    // Twelve is the special hour: 12 AM becomes 0 and 12 PM stays 12, while other PM hours gain
    // 12, so 8 PM is 20. Letter case and the number of blanks before the marker do not matter.
    const struct
    {
        const char16_t* pszText;
        int nHour;
    } aCases[] = {
        {u"12:00 AM", 0},  {u"12:00am", 0},    {u"1:15:20 pm", 13}, {u"12:30 PM", 12},
        {u"12:30pM", 12},  {u"11:59:59 PM", 23}, {u"9:00 am", 9},  {u"2020-01-15 8:00  PM", 20},
    };
    for (const auto& testCase : aCases)
        EXPECT_EQ(testCase.nHour, Parsed(testCase.pszText).GetHour()) << CString(testCase.pszText).ToUtf8();
}

TEST(COleDateTimeTest, SerialsFollowTheOleConvention)
{
    // Whole days and time of day are separate parts, not one running number. 1899-12-29 06:00 is
    // day -1 with a quarter day, stored as -(1 + 0.25) = -1.25, where plain addition would give
    // -0.75.
    const struct
    {
        Parts parts;
        double dSerial;
    } aCases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},
        {{1899, 12, 30, 6, 0, 0}, 0.25},
        {{1900, 1, 1, 0, 0, 0}, 2.0},
        {{2000, 1, 1, 18, 0, 0}, 36526.75},
        // before 1899-12-30 the day counts backwards, the time of day still forwards
        {{1899, 12, 29, 6, 0, 0}, -1.25},
        {{1800, 1, 1, 12, 0, 0}, -36522.5},
        {{100, 1, 1, 0, 0, 0}, -657434.0},
        {{9999, 12, 31, 0, 0, 0}, 2958465.0},
    };
    for (const auto& testCase : aCases)
    {
        const Parts& parts = testCase.parts;
        const COleDateTime dt(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond);
        EXPECT_DOUBLE_EQ(testCase.dSerial, dt.m_dt) << testCase.dSerial;
        COleDateTime fromSerial;
        // Writing the serial directly tests the way back from number to parts without the
        // constructor. The status needs no change, since a default value is already valid.
        fromSerial.m_dt = testCase.dSerial;
        ExpectParts(fromSerial, parts, std::to_string(testCase.dSerial));
    }
}

TEST(COleDateTimeTest, SplittingRoundsToTheNearestSecond)
{
    const double dSecond = 1.0 / 86400;
    // Rounding may carry into the next day: 0.2 seconds before serial 1.0 is midnight of
    // 1899-12-31. Below zero the fraction must be split off first. The last row is day -2 at
    // 23:59:59.8, and its carry leads to day -1, not to day -3.
    const struct
    {
        double dSerial;
        Parts expected;
    } aCases[] = {
        {1.5 - 0.4 * dSecond, {1899, 12, 31, 12, 0, 0}},
        {1.5 + 0.6 * dSecond, {1899, 12, 31, 12, 0, 1}},
        {1.0 - 0.2 * dSecond, {1899, 12, 31, 0, 0, 0}},
        {-1.0 - 0.3 * dSecond, {1899, 12, 29, 0, 0, 0}},
        // the last instant of 1899-12-28 rounds up into the next day
        {-2.0 - (1.0 - 0.2 * dSecond), {1899, 12, 29, 0, 0, 0}},
    };
    for (const auto& testCase : aCases)
    {
        COleDateTime dt;
        dt.m_dt = testCase.dSerial;
        ExpectParts(dt, testCase.expected, std::to_string(testCase.dSerial));
    }
}

TEST(COleDateTimeTest, DayOfWeekAndDayOfYear)
{
    EXPECT_EQ(7, COleDateTime().GetDayOfWeek());               // 1899-12-30, a Saturday
    EXPECT_EQ(4, COleDateTime(2020, 1, 15, 0, 0, 0).GetDayOfWeek());
    // Days run from 1 for Sunday to 7 for Saturday. This date has a negative serial, where a plain
    // remainder by 7 would be negative or zero.
    EXPECT_EQ(5, COleDateTime(1776, 7, 4, 0, 0, 0).GetDayOfWeek());
    EXPECT_EQ(1, COleDateTime(2021, 1, 1, 0, 0, 0).GetDayOfYear());
    EXPECT_EQ(366, COleDateTime(2020, 12, 31, 23, 59, 59).GetDayOfYear());
    // 1900 is divisible by 100 but not by 400, so it has 365 days, while 2020 above has 366.
    EXPECT_EQ(365, COleDateTime(1900, 12, 31, 0, 0, 0).GetDayOfYear());
}

TEST(COleDateTimeTest, OutOfRangePartsLeaveTheValueInvalid)
{
    // One part is out of range in each row, so a missing check cannot hide behind another. Year 99
    // is refused here, because the two-digit window applies to text and not to numbers.
    const Parts aCases[] = {
        {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2020, 0, 1, 0, 0, 0},  {2020, 13, 1, 0, 0, 0},
        {2020, 4, 31, 0, 0, 0}, {2020, 1, 0, 0, 0, 0},  {2019, 2, 29, 0, 0, 0}, {2020, 1, 1, 24, 0, 0},
        {2020, 1, 1, 0, 60, 0}, {2020, 1, 1, 0, 0, 60}, {2020, 1, 1, -1, 0, 0},
    };
    for (const Parts& parts : aCases)
    {
        COleDateTime dt;
        // The return value is 1 for failure and 0 for success, the reverse of the bool that
        // ParseDateTime returns.
        EXPECT_EQ(1, dt.SetDateTime(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond));
        EXPECT_EQ(COleDateTime::invalid, dt.GetStatus());
        EXPECT_EQ(-1, dt.GetYear());
        EXPECT_EQ(-1, dt.GetSecond());
    }
}

TEST(COleDateTimeTest, SetDateAndSetTime)
{
    COleDateTime dt;
    EXPECT_EQ(0, dt.SetDate(2020, 3, 5));
    ExpectParts(dt, {2020, 3, 5, 0, 0, 0}, "SetDate");
    EXPECT_EQ(0, dt.SetTime(14, 7, 9));
    // SetTime replaces the whole value: the date set before is gone and the day is that of serial
    // 0.
    ExpectParts(dt, {1899, 12, 30, 14, 7, 9}, "SetTime");
    EXPECT_EQ(1, dt.SetTime(25, 0, 0));
    EXPECT_EQ(COleDateTime::invalid, dt.GetStatus());
}

TEST(COleDateTimeTest, SerialsOutsideTheValidYearsHaveNoParts)
{
    // The first two lie one day outside the valid range, whose ends are -657434 and 2958465. 1e300
    // fits no integer type, so the range has to be ruled out before any cast to a day number.
    for (double dSerial : {-657435.0, 2958466.0, 1e300})
    {
        COleDateTime dt;
        dt.m_dt = dSerial;
        EXPECT_EQ(-1, dt.GetYear()) << dSerial;
        EXPECT_EQ(CString(u"Invalid DateTime"), dt.Format(u"%Y")) << dSerial;
    }
}

TEST(COleDateTimeTest, FormatEachSpecifier)
{
    // Month, day, minute and second have one digit, so a lost leading zero shows. The day of the
    // year is 31 + 29 + 5 = 65, printed as 065.
    const COleDateTime afternoon(2020, 3, 5, 14, 7, 9);
    const COleDateTime midnight(100, 1, 1, 0, 0, 0);
    const struct
    {
        const COleDateTime& dt;
        const char16_t* pszFormat;
        const char16_t* pszExpected;
    } aCases[] = {
        {afternoon, u"%Y", u"2020"},  {afternoon, u"%y", u"20"},  {afternoon, u"%m", u"03"},
        {afternoon, u"%d", u"05"},    {afternoon, u"%H", u"14"},  {afternoon, u"%I", u"02"},
        {afternoon, u"%M", u"07"},    {afternoon, u"%S", u"09"},  {afternoon, u"%p", u"PM"},
        {afternoon, u"%j", u"065"},   {afternoon, u"100%%", u"100%"},
        {afternoon, u"%Y-%m-%d %H:%M:%S", u"2020-03-05 14:07:09"},
        {afternoon, u"", u""},
        {midnight, u"%Y %y", u"0100 00"}, {midnight, u"%I %p", u"12 AM"}, {midnight, u"%j", u"001"},
    };
    for (const auto& testCase : aCases)
        EXPECT_EQ(CString(testCase.pszExpected), testCase.dt.Format(testCase.pszFormat))
            << CString(testCase.pszFormat).ToUtf8();
}

TEST(COleDateTimeTest, FormatOfInvalidAndNullValues)
{
    COleDateTime dt;
    EXPECT_FALSE(dt.ParseDateTime(u"13/45/2020"));
    EXPECT_EQ(CString(u"Invalid DateTime"), dt.Format(u"%Y-%m-%d"));
    // A null value formats as empty text, whereas an invalid one gives the fixed message.
    dt.SetStatus(COleDateTime::null);
    EXPECT_EQ(CString(), dt.Format(u"%Y-%m-%d"));
}

TEST(COleDateTimeTest, FormatRejectsUnknownSpecifiers)
{
    const COleDateTime dt(2020, 3, 5, 14, 7, 9);
    // The second format ends in a lone percent sign, where there is no character left to read as a
    // specifier.
    for (const char16_t* pszFormat : {u"%Q", u"%Y-%"})
        EXPECT_THROW(dt.Format(pszFormat), CPlatformException) << CString(pszFormat).ToUtf8();
}

TEST(COleDateTimeTest, CurrentTimeIsAValidDate)
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(COleDateTime::valid, now.GetStatus());
    // The lower bound catches a result stuck at the serial epoch or at 1970. It relies on the
    // machine's clock being set.
    EXPECT_GE(now.GetYear(), 2024);
}
