#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CDerbyRunner.h"
#include "CJoinedTextReader.h"
#include "CTestTools.h"
#include "CZxDB2Types.h"
#include "CZxLiteralRules.h"
#include "CZxMSSQLTypes.h"
#include "values/CZxVariant.h"

namespace
{
std::u16string Repeat(const std::u16string& str, std::size_t nTimes)
{
    std::u16string strResult;
    for (std::size_t n = 0; n < nTimes; ++n)
        strResult += str;
    return strResult;
}

// Each product's form of one text.
struct CProductForm
{
    const char* pszName;
    CString (*pFormat)(const CString&);
    const CJoinedTextReader::CRules& rules;
};

const CProductForm FORMS[] = {
    {"SQL Server N''", [](const CString& str) { return CZxMSSQLTypes::FormatString(str, TRUE); },
     CJoinedTextReader::NATIONAL},
    {"SQL Server ''", [](const CString& str) { return CZxMSSQLTypes::FormatString(str, FALSE); },
     CJoinedTextReader::PLAIN},
    {"DB2", [](const CString& str) { return CZxDB2Types::FormatString(str); }, CJoinedTextReader::DB2},
};

// A chain of up to GROUP_OPERANDS operands is written flat, as it always was; one more and the
// chain is grouped. The exact texts are the forms each product documents for its constants.
TEST(CZxLiteralRulesTest, ShortChainsStayFlatAndLongerOnesAreGrouped)
{
    const std::u16string strSixteenLines = Repeat(u"x\n", 16);   // 32 operands
    const std::string strFlatNational = [] {
        std::string str;
        for (int n = 0; n < 16; ++n)
            str += std::string(n > 0 ? "+" : "") + "N'x'+NCHAR(10)";
        return str;
    }();
    const std::string strFlatDB2 = [] {
        std::string str;
        for (int n = 0; n < 16; ++n)
            str += std::string(n > 0 ? " || " : "") + "'x' || CHR(10)";
        return str;
    }();
    EXPECT_EQ(CZxMSSQLTypes::FormatString(u"a\nb", TRUE).ToUtf8(), "N'a'+NCHAR(10)+N'b'");
    EXPECT_EQ(CZxDB2Types::FormatString(u"it's\r\n").ToUtf8(), "'it''s' || CHR(13) || CHR(10)");
    EXPECT_EQ(CZxMSSQLTypes::FormatString(CString(strSixteenLines), TRUE).ToUtf8(), strFlatNational);
    EXPECT_EQ(CZxDB2Types::FormatString(CString(strSixteenLines)).ToUtf8(), strFlatDB2);
    EXPECT_EQ(CZxMSSQLTypes::FormatString(CString(strSixteenLines + u"y"), TRUE).ToUtf8(),
              "(" + strFlatNational + ")+N'y'");
    EXPECT_EQ(CZxDB2Types::FormatString(CString(strSixteenLines + u"y")).ToUtf8(), "(" + strFlatDB2 + ") || 'y'");
}

// Long texts in every form read back exactly, every join keeps its whole length (a group longer
// than an ordinary string opens with an unlimited operand), every constant fits, no pair is
// split, and the nesting stays a few groups deep however many operands there are.
TEST(CZxLiteralRulesTest, LongChainsReadBackWholeAndShallow)
{
    const std::u16string strLong4500(4500, u'b');
    const struct
    {
        const char* pszName;
        std::u16string text;
    } cases[] = {
        {"33 000 characters, a control character every few",
         Repeat(u"x'y]\r\n\t\x01\u00e9\u2028\U0001F600Q", 2540)},
        {"a line feed every character", Repeat(u"a\n", 20000)},
        {"control characters only", Repeat(u"\r\n", 9000)},
        {"a long piece in a later group", Repeat(u"a\n", 40) + strLong4500 + u"\n" + Repeat(u"c\n", 40)},
        {"long pieces in every group", Repeat(strLong4500 + u"\n", 70)},
        {"apostrophes past one constant", Repeat(u"''''\n", 9000)},
        {"pairs across the constants' limit", u"a" + Repeat(u"\U0001F600", 20000) + u"\n" + Repeat(u"\U0001F600", 9000)},
        {"three-byte characters past 8000 bytes", Repeat(u"\u20ac\u20ac\u20ac\r", 3000)},
    };
    // 32 operands a group: 3 levels hold 32 768 operands, each level adding a chain and a group.
    constexpr std::size_t MAX_DEPTH = 4 * (CZxLiteralRules::GROUP_OPERANDS + 2);
    for (const auto& c : cases)
    {
        for (const CProductForm& form : FORMS)
        {
            SCOPED_TRACE(std::string(c.pszName) + ", " + form.pszName);
            const CString strLiteral = form.pFormat(CString(c.text));
            const CJoinedTextReader::CResult read =
                CJoinedTextReader::Read(std::u16string(strLiteral.View()), form.rules);
            EXPECT_TRUE(read.faults.empty()) << read.faults.front();
            EXPECT_TRUE(read.strValue == c.text);
            EXPECT_LE(read.nDepth, MAX_DEPTH);
        }
    }
}

// The reader itself catches the faults the writers must avoid.
TEST(CZxLiteralRulesTest, ReaderFindsCutJoinsAndDeepChains)
{
    const std::u16string strChain = u"N'" + std::u16string(3000, u'a') + u"'+NCHAR(10)+N'" + std::u16string(1500, u'b') + u"'";
    EXPECT_FALSE(CJoinedTextReader::Read(strChain, CJoinedTextReader::NATIONAL).faults.empty());
    EXPECT_TRUE(CJoinedTextReader::Read(u"CONVERT(NVARCHAR(MAX), " + strChain.substr(0, 3003) + u")" + strChain.substr(3003),
                                        CJoinedTextReader::NATIONAL)
                    .faults.empty());
    const std::u16string strSplitPair = u"'a" + std::u16string(1, char16_t(0xD83D)) + u"' || '" +
                                        std::u16string(1, char16_t(0xDE00)) + u"b'";
    EXPECT_FALSE(CJoinedTextReader::Read(strSplitPair, CJoinedTextReader::DB2).faults.empty());
    const CJoinedTextReader::CResult flat = CJoinedTextReader::Read(
        u"'a'" + Repeat(u" || CHR(10) || 'a'", 500), CJoinedTextReader::DB2);
    EXPECT_TRUE(flat.faults.empty());
    EXPECT_EQ(flat.nDepth, 1001u);   // 1000 joins over a character function
}

// A 33 000-character text with a line break every 300 characters, written as DB2's constant
// (grouped, its constants within 32 672 bytes, a CLOB first), is read back whole by Derby: its
// length, then slices ij can show, each one 300-unit pattern, so that no slice splits a pair or
// ends in a blank ij would drop (a split pair would show as '?' and fail, never pass). Derby
// compiles a statement into one Java class, which takes some 800 operands at most, so denser
// control characters cannot be shown here.
TEST(CZxLiteralRulesTest, LongDB2TextReadsBackInDerby)
{
    const CDerbyRunner derby;
    ORVANE_REQUIRE_TOOL(derby.GetMissing());
    const std::u16string strLine = u"x'y]\t\u00e9\u2028\U0001F600" + std::u16string(280, u'a') + u"\r\n" + std::u16string(8, u'b') + u"Q";
    constexpr std::size_t SLICE = 300;
    ASSERT_EQ(strLine.size(), SLICE);
    const std::u16string text = Repeat(strLine, 110);
    const std::string strScript = "CREATE TABLE T (C CLOB(1M));\nINSERT INTO T VALUES (" +
                                  CZxDB2Types::FormatString(CString(text)).ToUtf8() + ");\n";
    std::vector<std::string> queries = {"SELECT LENGTH(C) FROM T"};
    for (std::size_t nStart = 0; nStart < text.size(); nStart += SLICE)
        queries.push_back("SELECT CAST(SUBSTR(C, " + std::to_string(nStart + 1) + ", " +
                          std::to_string(std::min(SLICE, text.size() - nStart)) + ") AS VARCHAR(" +
                          std::to_string(SLICE) + ")) FROM T");
    const CDerbyRunner::CResult result = derby.RunText(CDerbyRunner::WithChrFunction(strScript), queries);
    ASSERT_TRUE(result.DescribeErrors().empty()) << result.DescribeErrors().front();
    ASSERT_EQ(result.queries.size(), queries.size());
    ASSERT_EQ(result.queries[0].rows.size(), 1u);
    EXPECT_EQ(result.queries[0].rows[0][0], std::to_string(text.size()));
    std::string strRead;
    for (std::size_t nQuery = 1; nQuery < result.queries.size(); ++nQuery)
    {
        ASSERT_EQ(result.queries[nQuery].rows.size(), 1u);
        strRead += result.queries[nQuery].rows[0][0];
    }
    EXPECT_TRUE(strRead == CString(text).ToUtf8());
}
// A row's values are appended to one statement with their columns' forms resolved once, and a
// value's text is read in whatever charset it is kept in: one widened from ASCII, one converted
// and one kept as UTF-16 side by side in the same buffers. The literals are the products'
// documented constants.
TEST(CZxLiteralRulesTest, ValuesOfEveryCharsetAppendToOneStatementAsTheirLiterals)
{
    const BYTE bytes[] = {0x00, 0xff};
    struct Case
    {
        CZxVariant value;
        DataTypes nKind;
        const char16_t* pszDB2Type;
        const char* pszDB2;
        const char16_t* pszMSSQLType;
        const char* pszMSSQL;
        bool bWarning;
    };
    const Case cases[] = {
        {CZxVariant("Zo\xc3\xab", CZxVariant::CHARSET_UTF8, DT_TEXT), DT_TEXT, u"VARCHAR", "'Zo\xc3\xab'", u"NVARCHAR",
         "N'Zo\xc3\xab'", false},
        {CZxVariant("O'Brien", CZxVariant::CHARSET_ASCII, DT_TEXT), DT_TEXT, u"VARCHAR", "'O''Brien'", u"NVARCHAR",
         "N'O''Brien'", false},
        {CZxVariant("caf\xe9", CZxVariant::CHARSET_LATIN1, DT_TEXT), DT_TEXT, u"VARCHAR", "'caf\xc3\xa9'", u"VARCHAR",
         "'caf\xc3\xa9'", false},
        {CZxVariant(u"12,5", DT_NUMBER), DT_NUMBER, u"DECIMAL", "12.5", u"DECIMAL", "12.5", false},
        {CZxVariant("1.5E3", CZxVariant::CHARSET_ASCII, DT_NUMBER), DT_NUMBER, u"DECIMAL", "1500", u"NUMERIC", "1500",
         false},
        {CZxVariant("1.5E3", CZxVariant::CHARSET_UTF8, DT_NUMBER), DT_NUMBER, u"DOUBLE", "1.5E3", u"FLOAT", "1.5E3",
         false},
        {CZxVariant(" -7 ", CZxVariant::CHARSET_ASCII, DT_NUMBER), DT_NUMBER, u"INTEGER", "-7", u"INT", "-7", false},
        {CZxVariant("n/a", CZxVariant::CHARSET_UTF8, DT_NUMBER), DT_NUMBER, u"INTEGER", "'n/a'", u"INT", "'n/a'", true},
        {CZxVariant("1e", CZxVariant::CHARSET_ASCII, DT_NUMBER), DT_NUMBER, u"REAL", "'1e'", u"REAL", "'1e'", true},
        {CZxVariant("1", CZxVariant::CHARSET_ASCII, DT_BOOLEAN), DT_BOOLEAN, u"SMALLINT", "1", u"BIT", "1", false},
        {CZxVariant(u"no", DT_BOOLEAN), DT_BOOLEAN, u"SMALLINT", "0", u"BIT", "0", false},
        {CZxVariant("2001-02-03 04:05:06.5", CZxVariant::CHARSET_ASCII, DT_DATETIME), DT_DATETIME, u"DATE",
         "'2001-02-03'", u"DATETIME2", "'2001-02-03 04:05:06.5'", false},
        {CZxVariant(u"2001-02-03 04:05:06.5", DT_DATETIME), DT_DATETIME, u"timestamp", "'2001-02-03 04:05:06.5'",
         u"DATETIME2", "'2001-02-03 04:05:06.5'", false},
        {CZxVariant(bytes, 2, DT_BINARY), DT_BINARY, u"BLOB", "cast(X'00ff' as BLOB (2))", u"VARBINARY", "0x00ff",
         false},
        {CZxVariant(DT_TEXT), DT_TEXT, u"VARCHAR", "NULL", u"NVARCHAR", "NULL", false},
    };
    std::u16string strDB2;
    std::u16string strMSSQL;
    std::u16string strScratch;
    std::string strExpectedDB2;
    std::string strExpectedMSSQL;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszDB2);
        bool bWarning = false;
        CZxDB2Types::AppendValue(strDB2, c.value, CZxDB2Types::ResolveColumn(c.nKind, c.pszDB2Type), strScratch,
                                 &bWarning);
        EXPECT_EQ(c.bWarning, bWarning);
        bWarning = false;
        CZxMSSQLTypes::AppendValue(strMSSQL, c.value, CZxMSSQLTypes::ResolveColumn(c.nKind, c.pszMSSQLType),
                                   strScratch, &bWarning);
        EXPECT_EQ(c.bWarning, bWarning);
        strDB2 += u',';
        strMSSQL += u',';
        strExpectedDB2 += std::string(c.pszDB2) + ",";
        strExpectedMSSQL += std::string(c.pszMSSQL) + ",";
    }
    EXPECT_EQ(strExpectedDB2, CString(strDB2).ToUtf8());
    EXPECT_EQ(strExpectedMSSQL, CString(strMSSQL).ToUtf8());
}
} // namespace
