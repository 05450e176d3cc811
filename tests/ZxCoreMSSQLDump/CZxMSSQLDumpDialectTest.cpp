/*
 * Compares the SQL text that the dialect writes with whole expected strings: literals for row
 * values and column defaults, and statements that carry a table, column, index or key name. The
 * tests reach the dialect through one helper, which initialises the library first. Two tests run
 * tables of variants through a formatter and compare the results as UTF-8; the last passes names
 * with a closing bracket straight to the statement builders.
 */
#include <gtest/gtest.h>

#include "CMSSQLDumpTestFamily.h"
#include "CZxMSSQLDumpDialect.h"

namespace
{
// The dialect, with the library's texts loaded for the warnings it writes.
const CZxMSSQLDumpDialect& Dialect()
{
    // Repeated at each call, so a test does not depend on whether an earlier one in the program
    // destroyed the library's texts.
    ZxMSSQLDumpInit(CString());
    return CZxMSSQLDumpDialect::Get();
}
} // namespace

TEST(CZxMSSQLDumpDialectTest, RowValuesAreTransactSqlLiteralsWithControlCharactersOutsideTheQuotes)
{
    const BYTE bytes[] = {0xAB, 0x01};
    const struct
    {
        const char* pszName;
        CZxVariant value;
        const char16_t* pszLiteral;
    } cases[] = {
        {"null text", CZxVariant(DT_TEXT), u"NULL"},
        {"null number", CZxVariant(DT_NUMBER), u"NULL"},
        {"apostrophe", CZxVariant(u"O'Brien", DT_TEXT), u"N'O''Brien'"},
        {"backslash, quote, line breaks", CZxVariant(u"a\\b\"c\r\nd", DT_TEXT), u"N'a\\b\"c'+NCHAR(13)+NCHAR(10)+N'd'"},
        {"national text", CZxVariant(u"\u00e9\U0001F600", DT_TEXT), u"N'\u00e9\U0001F600'"},
        {"decimal comma", CZxVariant(u"3,5", DT_NUMBER), u"3.5"},
        {"boolean", CZxVariant(u"1", DT_BOOLEAN), u"1"},
        {"number that is none", CZxVariant(u"1 2", DT_NUMBER), u"N'1 2'"},
        {"binary", CZxVariant(bytes, 2, DT_BINARY), u"0xab01"},
        {"date", CZxVariant(u"2001-02-03 10:11:12", DT_DATETIME), u"'2001-02-03 10:11:12'"},
    };
    // For a\b"c CR LF d the literal closes after c, joins NCHAR(13) and NCHAR(10) with plus signs
    // and opens again as N'd'. A number text that does not parse, such as 1 2, falls back to a
    // quoted text literal, so the statement stays well formed.
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszName);
        EXPECT_EQ(Dialect().FormatRowValueLiteral(testCase.value, static_cast<DataTypes>(testCase.value.GetType()), u"NVARCHAR").ToUtf8(),
                  CString(testCase.pszLiteral).ToUtf8());
    }
}

TEST(CZxMSSQLDumpDialectTest, DefaultLiteralsFollowTheColumnType)
{
    const BYTE bytes[] = {0xAB, 0x01};
    const struct
    {
        CZxVariant value;
        const char16_t* pszType;
        const char16_t* pszLiteral;
    } cases[] = {
        {CZxVariant(u"O'Brien", DT_TEXT), u"NVARCHAR", u"N'O''Brien'"},
        {CZxVariant(u"O'Brien", DT_TEXT), u"nchar", u"N'O''Brien'"},
        {CZxVariant(u"O'Brien", DT_TEXT), u"VARCHAR", u"'O''Brien'"},
        {CZxVariant(bytes, 2, DT_BINARY), u"VARBINARY", u"0xab01"},
        {CZxVariant(u"2,5", DT_NUMBER), u"FLOAT", u"2.5"},
        {CZxVariant(u"(1)+1", DT_NUMBER), u"INT", u""},
        {CZxVariant(u"getdate()", DT_DATETIME), u"DATETIME", u"getdate()"},
        {CZxVariant(u"CURRENT_TIME", DT_DATETIME), u"TIME", u"getdate()"},
        {CZxVariant(u"2001-02-03 04:05:06", DT_DATETIME), u"SMALLDATETIME", u"'2001-02-03T04:05:06'"},
        {CZxVariant(u"2001-02-03-04.05.06.7", DT_DATETIME), u"DATE", u"'2001-02-03'"},
        {CZxVariant(DT_TEXT), u"NVARCHAR", u""},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(Dialect().FormatDefaultLiteral(testCase.value, testCase.pszType).ToUtf8(),
                  CString(testCase.pszLiteral).ToUtf8());
}

TEST(CZxMSSQLDumpDialectTest, EveryNameStatementDoublesTheClosingBracket)
{
    const CString strName = u"x]y";
    EXPECT_EQ(Dialect().QuoteName(strName), CString(u"[x]]y]"));
    EXPECT_EQ(Dialect().BuildTruncateTable(CString(), strName), CString(u"TRUNCATE TABLE [x]]y];"));
    // sp_rename takes the old name as a bracketed identifier inside a string, but the new one as
    // bare text, so there only the apostrophe is doubled.
    EXPECT_EQ(Dialect().BuildRenameTable(CString(), strName, u"it's"),
              CString(u"EXEC sp_rename N'[x]]y]', N'it''s';"));
    EXPECT_EQ(Dialect().BuildDropColumn(CString(), strName, u"c]"), CString(u"ALTER TABLE [x]]y] DROP COLUMN [c]]];"));
    // The last argument chooses the form: 0 drops a plain index on its table, 1 drops the
    // constraint that made the index.
    EXPECT_EQ(Dialect().BuildDropIndex(CString(), strName, u"i]", 0), CString(u"DROP INDEX [i]]] ON [x]]y];"));
    EXPECT_EQ(Dialect().BuildDropIndex(CString(), strName, u"i]", 1),
              CString(u"ALTER TABLE [x]]y] DROP CONSTRAINT [i]]];"));
    EXPECT_EQ(Dialect().BuildDropForeignKey(CString(), strName, u"k]"),
              CString(u"ALTER TABLE [x]]y] DROP CONSTRAINT [k]]];"));
    EXPECT_EQ(Dialect().BuildForeignKeyCheck(strName, u"x]y_k", 1),
              CString(u"\nALTER TABLE [x]]y] CHECK CONSTRAINT [x]]y_k];"));
    // The line break becomes the two characters \n; a real one would end the SQL comment and leave
    // b as a statement.
    EXPECT_EQ(Dialect().FormatWarningLine(u"a\nb"), CString(u"-- Warning: a\\nb"));
}
