/*
 * Checks how CZxDumpDefaultParser turns the column default a server's catalog reports into a plain
 * value for a script. Each case pairs a data type and a catalog text with the expected value, and
 * a null expectation means that the default must be dropped. The second test covers
 * ToReadableDateTime, which reshapes date texts and passes back unchanged the ones it does not
 * recognise.
 */
#include <gtest/gtest.h>

#include "CZxDumpDefaultParser.h"

TEST(CZxDumpDefaultParserTest, CatalogDefaultsBecomeConstantsOrAreDropped)
{
    struct CCase
    {
        DataTypes nKind;
        const char16_t* pszCatalog;
        const char16_t* pszValue;      // null: dropped
    };
    // The data type decides as much as the text: (newid()) is dropped for text, while (getdate())
    // survives as a date. Parentheses come off only as a pair around everything, so ('a')+('b')
    // stays whole.
    const CCase cases[] = {
        {DT_TEXT, u"('abc')", u"abc"},
        {DT_TEXT, u"(N'abc')", u"abc"},
        {DT_TEXT, u"('O''Brien')", u"O'Brien"},
        {DT_TEXT, u"'x'", u"x"},
        {DT_TEXT, u"plain text", u"plain text"},
        {DT_TEXT, u"('(a)')", u"(a)"},
        {DT_TEXT, u"(newid())", nullptr},
        {DT_TEXT, u"('a')+('b')", u"('a')+('b')"},
        {DT_TEXT, u"CAST(GPS AS 'value') x", u"value"},
        {DT_TEXT, u"GPS AS text", u"GPS AS text"},
        {DT_TEXT, u"('GPS AS ''x''')", u"GPS AS 'x'"},
        {DT_TEXT, u"(N'Track GPS AS ''raw'' data')", u"Track GPS AS 'raw' data"},
        {DT_NUMBER, u"((1))", u"1"},
        {DT_NUMBER, u"(-1.5)", u"-1.5"},
        {DT_NUMBER, u"3,5", u"3.5"},
        {DT_NUMBER, u"('7')", u"7"},
        {DT_NUMBER, u"1e3", u"1e3"},
        {DT_NUMBER, u"(nextval())", nullptr},
        {DT_NUMBER, u"((1)+(2))", nullptr},
        {DT_BOOLEAN, u"((1))", u"1"},
        {DT_BOOLEAN, u"'TRUE'", u"1"},
        {DT_BOOLEAN, u"'yes'", nullptr},
        {DT_DATETIME, u"(getdate())", u"getdate()"},
        {DT_DATETIME, u"(CURRENT_TIMESTAMP)", u"CURRENT_TIMESTAMP"},
        {DT_DATETIME, u"CURRENT TIMESTAMP", u"CURRENT_TIMESTAMP"},
        {DT_DATETIME, u"current date", u"CURRENT_DATE"},
        {DT_DATETIME, u"CURRENT TIME", u"CURRENT_TIME"},
        {DT_DATETIME, u"('2001-02-03')", u"2001-02-03"},
        {DT_DATETIME, u"'2001-02-03-10.11.12.000000'", u"2001-02-03-10.11.12.000000"},
        {DT_DATETIME, u"('not a date')", nullptr},
        {DT_BINARY, u"(0x01)", nullptr},
    };
    for (const CCase& testCase : cases)
    {
        // Names the catalog text in each failure message, since all cases share the same
        // expectations.
        SCOPED_TRACE(CString(testCase.pszCatalog).ToUtf8());
        CString strValue;
        const BOOL bKept = CZxDumpDefaultParser::Parse(testCase.nKind, testCase.pszCatalog, strValue);
        EXPECT_EQ(bKept, testCase.pszValue != nullptr);
        // The value is compared only for kept defaults; what Parse leaves in strValue after a
        // refusal is not checked.
        if (testCase.pszValue != nullptr)
        {
            EXPECT_EQ(strValue.ToUtf8(), CString(testCase.pszValue).ToUtf8());
        }
    }
}

TEST(CZxDumpDefaultParserTest, DateTimeTextsOfBothServersBecomeReadable)
{
    // Seconds must be present for a change: 2001-02-03-10.11.12.123456 loses its fraction and
    // becomes 2001-02-03 10:11:12, but 2001-02-03-10.11 stays as it is.
    const struct
    {
        const char16_t* pszText;
        const char16_t* pszReadable;
    } cases[] = {
        {u"2001-02-03-10.11.12", u"2001-02-03 10:11:12"},
        {u"2001-02-03-10.11.12.123456", u"2001-02-03 10:11:12"},
        {u"2001-02-03T10:11:12.5", u"2001-02-03 10:11:12"},
        {u"2001-02-03 10:11:12", u"2001-02-03 10:11:12"},
        {u"10.11.12", u"10:11:12"},
        {u"2001-02-03", u"2001-02-03"},
        {u"02/03/2001", u"02/03/2001"},
        {u"2001-02-03-10.11", u"2001-02-03-10.11"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(CZxDumpDefaultParser::ToReadableDateTime(testCase.pszText).ToUtf8(),
                  CString(testCase.pszReadable).ToUtf8());
}
