/*
 * Checks the small text helpers that script writing rests on: recognising numbers, stripping outer
 * parentheses, reading quoted literals, quoting names and flattening comments. Each test feeds
 * short texts whose edge cases would otherwise give broken SQL, such as an unbalanced parenthesis
 * or a quote inside a name.
 */
#include <gtest/gtest.h>

#include "CZxDumpText.h"
#include "CZxSqlText.h"

// The script writers quote names and literals and check numbers through CZxSqlText; these are the
// cases they depend on.
TEST(CZxDumpTextTest, NumbersAreWhatBothServersReadAsConstants)
{
    for (const char16_t* pszNumber : {u"0", u"-1", u"+2.5", u".5", u"1.", u"1e3", u"-1.5E-3"})
        EXPECT_TRUE(CZxSqlText::IsNumberText(pszNumber)) << CString(pszNumber).ToUtf8();
    // The whole text has to be the number: a trailing blank, a decimal comma or enclosing
    // parentheses are enough to refuse it.
    for (const char16_t* pszOther : {u"", u"-", u".", u"1e", u"1,5", u"0x10", u"inf", u"1 ", u"(1)", u"1-2"})
        EXPECT_FALSE(CZxSqlText::IsNumberText(pszOther)) << CString(pszOther).ToUtf8();
}

TEST(CZxDumpTextTest, OnlyParenthesesAroundTheWholeTextAreStripped)
{
    // In (1)+(2) the first parenthesis closes before the end, so nothing is stripped. In (')(')
    // the inner ones stand inside a quoted literal and do not count, so the outer pair goes.
    const struct
    {
        const char16_t* pszText;
        const char16_t* pszStripped;
        BOOL bStripped;
    } cases[] = {
        {u"((1))", u"1", TRUE},        {u" (1) ", u"1", TRUE},      {u"(1)+(2)", u"(1)+(2)", FALSE},
        {u"(')(')", u"')('", TRUE},     {u"1", u"1", FALSE},         {u"((1)", u"((1)", FALSE},
    };
    for (const auto& testCase : cases)
    {
        CString strText(testCase.pszText);
        EXPECT_EQ(CZxDumpText::StripEnclosingParentheses(strText), testCase.bStripped);
        EXPECT_EQ(strText, CString(testCase.pszStripped));
    }
}

TEST(CZxDumpTextTest, QuotedLiteralsGiveTheirValue)
{
    CString strValue;
    EXPECT_TRUE(CZxDumpText::ParseQuotedLiteral(u"'it''s'", strValue));
    EXPECT_EQ(strValue, CString(u"it's"));
    EXPECT_TRUE(CZxDumpText::ParseQuotedLiteral(u"N''", strValue));
    EXPECT_EQ(strValue, CString());
    // A single quote inside the literal ends it early, and the text left over makes the whole
    // refused.
    EXPECT_FALSE(CZxDumpText::ParseQuotedLiteral(u"'a'b'", strValue));
    EXPECT_FALSE(CZxDumpText::ParseQuotedLiteral(u"'a", strValue));
    EXPECT_FALSE(CZxDumpText::ParseQuotedLiteral(u"abc", strValue));
}

TEST(CZxDumpTextTest, EnclosingDoublesTheQuoteAndCommentsKeepTheirLine)
{
    // Only the closing character is doubled; the opening bracket inside the name stays single.
    EXPECT_EQ(CZxSqlText::QuoteName(u"a]b[", u'[', u']'), CString(u"[a]]b[]"));
    EXPECT_EQ(CZxSqlText::QuoteName(u"say \"hi\"", u'"', u'"'), CString(u"\"say \"\"hi\"\"\""));
    EXPECT_EQ(CZxDumpText::ForComment(u"a\r\nb"), CString(u"a\\r\\nb"));
}
