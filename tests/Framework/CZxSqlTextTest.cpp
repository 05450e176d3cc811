/*
 * Pins down how SQL names and literals are quoted and read back, which texts pass as numeric
 * constants, and which keyword stands for each foreign key action; the cases need no database and
 * share no state.
 */
#include <gtest/gtest.h>

#include "CZxSqlText.h"

namespace
{
struct CQuoteCase
{
    const char16_t* pszText;
    char16_t chOpen;
    char16_t chClose;
    const char16_t* pszExpected;
};

// Only the closing character could end the name early, so it alone is doubled: a]b[c in brackets
// becomes [a]]b[c], with the inner opening bracket unchanged.
TEST(CZxSqlTextTest, QuoteNameDoublesOnlyTheClosingCharacter)
{
    const CQuoteCase cases[] = {
        {u"ORDERS", u'"', u'"', u"\"ORDERS\""},
        {u"a\"b", u'"', u'"', u"\"a\"\"b\""},
        {u"\"", u'"', u'"', u"\"\"\"\""},
        {u"", u'"', u'"', u"\"\""},
        {u"a]b[c", u'[', u']', u"[a]]b[c]"},
    };
    for (const CQuoteCase& c : cases)
        EXPECT_EQ(CZxSqlText::QuoteName(c.pszText, c.chOpen, c.chClose), c.pszExpected) << CString(c.pszText).ToUtf8();
}

TEST(CZxSqlTextTest, QuoteLiteralDoublesApostrophes)
{
    EXPECT_EQ(CZxSqlText::QuoteLiteral(u"O'Brien"), u"'O''Brien'");
    EXPECT_EQ(CZxSqlText::QuoteLiteral(u"'"), u"''''");
    EXPECT_EQ(CZxSqlText::QuoteLiteral(u""), u"''");
    EXPECT_EQ(CZxSqlText::QuoteLiteral(u"a\"b"), u"'a\"b'");
}

// The text of two apostrophes is the hard case: quoting makes it six, and reading back must give
// two again, not one or none.
TEST(CZxSqlTextTest, UnquoteLiteralUndoesQuoteLiteral)
{
    for (const char16_t* pszText : {u"O'Brien", u"", u"''", u"a b", u"'x'"})
    {
        CString strValue;
        ASSERT_TRUE(CZxSqlText::UnquoteLiteral(CZxSqlText::QuoteLiteral(pszText), strValue)) << CString(pszText).ToUtf8();
        EXPECT_EQ(strValue, pszText);
    }
}

// A refused text leaves the output as it was, which the preset value shows. 'a'||'b' starts and
// ends with an apostrophe, so looking at both ends is not enough.
TEST(CZxSqlTextTest, UnquoteLiteralRefusesWhatIsNoSingleLiteral)
{
    // A lone apostrophe inside ends the literal early; "'a''" never closes.
    for (const char16_t* pszText : {u"abc", u"'", u"'abc", u"abc'", u"'a'b'", u"'a''", u" 'a'", u"'a'||'b'"})
    {
        CString strValue(u"kept");
        EXPECT_FALSE(CZxSqlText::UnquoteLiteral(pszText, strValue)) << CString(pszText).ToUtf8();
        EXPECT_EQ(strValue, u"kept");
    }
}

// The whole text has to be the number, so blanks around it or anything after it refuse it. Digits
// on one side of the point suffice, but an exponent needs digits before and after the e.
TEST(CZxSqlTextTest, IsNumberTextAcceptsOnlyPlainNumericConstants)
{
    for (const char16_t* pszText : {u"0", u"-12", u"+1.5", u".5", u"5.", u"1e10", u"+1.50000000000000E+000", u"2E-3"})
        EXPECT_TRUE(CZxSqlText::IsNumberText(pszText)) << CString(pszText).ToUtf8();
    for (const char16_t* pszText :
         {u"", u"-", u".", u"1,5", u"1.2.3", u"1e", u"e5", u" 1", u"1 ", u"0x1F", u"1; DROP TABLE T", u"1.5)"})
        EXPECT_FALSE(CZxSqlText::IsNumberText(pszText)) << CString(pszText).ToUtf8();
}
TEST(CZxSqlTextTest, ForeignActionKeywordNamesEachActionAndNoActionForUnknownCodes)
{
    const struct
    {
        ForeignActions nAction;
        const char16_t* pszKeyword;
    } cases[] = {
        {FA_NO_ACTION, u"NO ACTION"}, {FA_RESTRICT, u"RESTRICT"},       {FA_CASCADE, u"CASCADE"},
        {FA_SET_NULL, u"SET NULL"},   {FA_SET_DEFAULT, u"SET DEFAULT"}, {static_cast<ForeignActions>(7), u"NO ACTION"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZxSqlText::ForeignActionKeyword(c.nAction), c.pszKeyword) << static_cast<int>(c.nAction);
}
} // namespace
