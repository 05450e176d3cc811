/*
 * Checks how a date and time text is cut into date, time, fraction and zone, and which numbers and
 * validity flag the parser then reports. Most tests walk a table of texts and compare public
 * fields or text getters, while ExpectParsed covers the case where all six numbers and the flag
 * count. Parsing happens in the constructor or in SetText, so a parser can be examined as soon as
 * it exists. Rejected texts matter as much as accepted ones, because some parts stay readable
 * after a rejection.
 */
#include <gtest/gtest.h>

#include "values/CZxDateTimeParser.h"

namespace
{
// Parts that a text does not give are expected as 0, so a time alone has 0, 0, 0 for its date.
struct Expected
{
    BYTE bValid;
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
};

// Compares every field without stopping at the first difference, and the trace names the text,
// since failures from many rows share these lines.
void ExpectParsed(const char16_t* pszText, const Expected& expected)
{
    SCOPED_TRACE(CString(pszText).ToUtf8());
    const CZxDateTimeParser parser(pszText);
    EXPECT_EQ(expected.bValid, parser.m_bValid);
    EXPECT_EQ(expected.nYear, parser.m_nYear);
    EXPECT_EQ(expected.nMonth, parser.m_nMonth);
    EXPECT_EQ(expected.nDay, parser.m_nDay);
    EXPECT_EQ(expected.nHour, parser.m_nHour);
    EXPECT_EQ(expected.nMinute, parser.m_nMinute);
    EXPECT_EQ(expected.nSecond, parser.m_nSecond);
}
} // namespace

TEST(CZxDateTimeParserTest, SplitsTimeFractionAndZone)
{
    // A minus sign has two roles: in 12:30:00-05:00 it starts the zone, in 2020-01-15 it separates
    // date fields. The time may also come before the date. The fraction keeps its point and the
    // zone its sign.
    const struct
    {
        const char16_t* pszText;
        const char16_t* pszDate;
        const char16_t* pszTime;
        const char16_t* pszFraction;
        const char16_t* pszZone;
    } aCases[] = {
        {u"12:30:00.123+02:00", u"", u"12:30:00", u".123", u"+02:00"},
        {u"12:30:00-05:00", u"", u"12:30:00", u"", u"-05:00"},
        {u"2020-01-15 12:30:00.5", u"2020-01-15", u"12:30:00", u".5", u""},
        {u"12:30:00 2020-01-15", u"2020-01-15", u"12:30:00", u"", u""},
        {u"  2020-01-15  ", u"2020-01-15", u"", u"", u""},
    };
    for (const auto& testCase : aCases)
    {
        SCOPED_TRACE(CString(testCase.pszText).ToUtf8());
        const CZxDateTimeParser parser(testCase.pszText);
        EXPECT_EQ(CString(testCase.pszDate), parser.m_strDate);
        EXPECT_EQ(CString(testCase.pszTime), parser.m_strTime);
        EXPECT_EQ(CString(testCase.pszFraction), parser.m_strFraction);
        EXPECT_EQ(CString(testCase.pszZone), parser.m_strZone);
        // The two flags have to agree with the texts: set exactly when the matching part is not
        // empty.
        EXPECT_EQ(parser.m_strDate.IsEmpty() ? 0 : 1, parser.m_bHasDate);
        EXPECT_EQ(parser.m_strTime.IsEmpty() ? 0 : 1, parser.m_bHasTime);
        EXPECT_EQ(1, parser.m_bValid);
    }
}

TEST(CZxDateTimeParserTest, ReadsFullDatesTimesAndDatesAlone)
{
    // The last column is the text put together again as date, then time, without fraction and
    // zone. A leading time moves behind the date, but the date keeps its own notation, so
    // 01/15/2020 is not rewritten. Fractions are cut and not rounded: 23:59:59.999 stays at second
    // 59.
    const struct
    {
        const char16_t* pszText;
        Expected expected;
        const char16_t* pszDateTime;
    } aCases[] = {
        {u" 2020-01-15 12:30:45 ", {1, 2020, 1, 15, 12, 30, 45}, u"2020-01-15 12:30:45"},
        {u"2020-01-15 12:30:45.123456+01:00", {1, 2020, 1, 15, 12, 30, 45}, u"2020-01-15 12:30:45"},
        {u"12:30:45 2020-01-15", {1, 2020, 1, 15, 12, 30, 45}, u"2020-01-15 12:30:45"},
        {u"01/15/2020 08:05", {1, 2020, 1, 15, 8, 5, 0}, u"01/15/2020 08:05"},
        {u"1899-12-30 10:00:00", {1, 1899, 12, 30, 10, 0, 0}, u"1899-12-30 10:00:00"},
        {u"2020-01-15", {1, 2020, 1, 15, 0, 0, 0}, u"2020-01-15"},
        // a time alone keeps its date at zero
        {u"08:15:30", {1, 0, 0, 0, 8, 15, 30}, u"08:15:30"},
        {u"23:59:59.999", {1, 0, 0, 0, 23, 59, 59}, u"23:59:59"},
    };
    for (const auto& testCase : aCases)
    {
        ExpectParsed(testCase.pszText, testCase.expected);
        EXPECT_EQ(CString(testCase.pszDateTime), CZxDateTimeParser(testCase.pszText).GetDateTimeText());
    }
}

TEST(CZxDateTimeParserTest, RejectsEmptyAndMalformedTexts)
{
    // One bad part rejects the whole text, even next to a good one, as in 2020-01-15 25:61:99.
    // Real calendar rules apply: 2021 is no leap year, so February 29 fails. A zero day does not
    // excuse a month of 13 either.
    const char16_t* apszTexts[] = {
        u"", u"   ",
        u"25:61:99",                  // an unreadable time is not midnight
        u"2020-01-15 25:61:99",
        u"2020-0a-15", u"Jan 15 2020", u"2020-01-15 1x:00", u"12:30:00.1a2",
        u"01/15/20",                  // three two-digit fields, no year to read
        u"00/15/20",
        u"2020-01-15 12:30 PM",       // the marker fails the digit check
        u"2020-13-45",                // both fields above 12
        u"2020-13-00",
        u"2020-01-15-16",
        u"2021-02-29",
    };
    for (const char16_t* pszText : apszTexts)
        EXPECT_EQ(0, CZxDateTimeParser(pszText).m_bValid) << CString(pszText).ToUtf8();
}

TEST(CZxDateTimeParserTest, ZeroDayOrMonthIsReadThroughAPlaceholder)
{
    const struct
    {
        const char16_t* pszText;
        Expected expected;
    } aCases[] = {
        {u"2020-00-15", {1, 2020, 0, 15, 0, 0, 0}},
        {u"2020-11-00", {1, 2020, 11, 0, 0, 0, 0}},
        {u"2020-07-00 10:20:30", {1, 2020, 7, 0, 10, 20, 30}},
        {u"00/11/2020", {1, 2020, 0, 11, 0, 0, 0}},
        {u"11/00/2020", {1, 2020, 11, 0, 0, 0, 0}},
        {u"2020-00-00", {1, 2020, 0, 0, 0, 0, 0}},
        // each field is replaced at its own position only
        {u"2020-0-10", {1, 2020, 0, 10, 0, 0, 0}},
        {u"2020-10-0", {1, 2020, 10, 0, 0, 0, 0}},
        // a year the platform refuses is still read from its four-character field
        {u"0007-01-15", {1, 7, 1, 15, 0, 0, 0}},
    };
    for (const auto& testCase : aCases)
        ExpectParsed(testCase.pszText, testCase.expected);
}

TEST(CZxDateTimeParserTest, FixedWidthTexts)
{
    // A year below 1000 shows the padding: the number 7 comes back as 0007 at width 4.
    const CZxDateTimeParser early(u"0007-11-05 04:03:02");
    const CZxDateTimeParser late(u"2020-12-31 23:59:58");
    const struct
    {
        CString strActual;
        const char16_t* pszExpected;
    } aCases[] = {
        {early.GetYearText(4), u"0007"}, {late.GetYearText(4), u"2020"}, {late.GetYearText(2), u"20"},
        {early.GetMonthText(2), u"11"},  {early.GetDayText(2), u"05"},   {early.GetHourText(2), u"04"},
        {early.GetMinuteText(2), u"03"}, {early.GetSecondText(2), u"02"}, {late.GetSecondText(2), u"58"},
        {early.GetDayText(5), u"05"},    {late.GetDayText(1), u"1"},
    };
    for (const auto& testCase : aCases)
        EXPECT_EQ(CString(testCase.pszExpected), testCase.strActual) << CString(testCase.pszExpected).ToUtf8();
}

TEST(CZxDateTimeParserTest, FractionWithPrecision)
{
    const CZxDateTimeParser parser(u"2020-01-15 12:30:45.123456");
    const CZxDateTimeParser noFraction(u"2020-01-15 12:30:45");
    const struct
    {
        // A reference, so the parsers have to be declared before the table and outlive it.
        const CZxDateTimeParser& parser;
        short nPrecision;
        const char16_t* pszFraction;
        int nValue;
    } aCases[] = {
        {parser, 3, u".123", 123},          {parser, 1, u".1", 1},         {parser, 0, u".123456", 123456},
        {parser, 6, u".123456", 123456},    {parser, 9, u".123456", 123456}, {noFraction, 3, u"", 0},
    };
    // Precision cuts digits and never adds any: .123456 gives .123 at 3 and stays whole at 9.
    // Precision 0 means the full fraction, not none. The value is the number formed by the digits
    // that are left, so 1 digit gives 1.
    for (const auto& testCase : aCases)
    {
        EXPECT_EQ(CString(testCase.pszFraction), testCase.parser.GetFraction(testCase.nPrecision)) << testCase.nPrecision;
        EXPECT_EQ(testCase.nValue, testCase.parser.GetFractionValue(testCase.nPrecision)) << testCase.nPrecision;
    }
}

// The date is rejected for its month and day, but the trimmed text and the hour remain readable,
// so a caller can still show or pass on what was entered.
TEST(CZxDateTimeParserTest, InvalidDateKeepsItsDateTimeText)
{
    const CZxDateTimeParser parser(u" 2020-13-45 10:00:00 ");
    EXPECT_EQ(0, parser.m_bValid);
    EXPECT_EQ(CString(u"2020-13-45 10:00:00"), parser.GetDateTimeText());
    EXPECT_EQ(CString(u"2020-13-45 10:00:00"), parser.m_strInput);
    EXPECT_EQ(10, parser.m_nHour);
}

// One parser is used for several texts in a row. After the failed second text, nothing of the
// first may remain, neither numbers nor fraction nor zone.
TEST(CZxDateTimeParserTest, SetTextStartsOver)
{
    CZxDateTimeParser parser(u"2020-01-15 12:30:45.5+01:00");
    EXPECT_EQ(0, parser.SetText(u"2020-0a-15"));
    EXPECT_EQ(0, parser.m_nYear);
    EXPECT_EQ(0, parser.m_nHour);
    EXPECT_TRUE(parser.m_strFraction.IsEmpty());
    EXPECT_TRUE(parser.m_strZone.IsEmpty());
    EXPECT_EQ(1, parser.SetText(u"08:00"));
    EXPECT_EQ(0, parser.m_bHasDate);
    EXPECT_EQ(8, parser.m_nHour);
    // The argument is the parser's own member, which SetText also replaces. Emptying m_strInput
    // before the argument is read could leave an empty text, and that would be rejected.
    EXPECT_EQ(1, parser.SetText(parser.m_strInput));
}
