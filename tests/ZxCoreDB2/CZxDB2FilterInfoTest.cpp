/*
 * Checks the SQL condition text that a row filter builds from its items. Single items are covered
 * first, with the texts they give and the values they refuse, then the joining of several items
 * and the copying of a whole filter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CZxDB2Exception.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "values/CZxVariant.h"

namespace
{
// A null text gives a variant that has a kind but no value, which the conditions treat as NULL.
CZxVariant Value(const char16_t* pszText, int nKind)
{
    return pszText != nullptr ? CZxVariant(pszText, nKind) : CZxVariant(nKind);
}

TEST(CZxDB2FilterItemInfoTest, ConditionTexts)
{
    // Conditions 0 to 5 stand for =, <>, <, <=, > and >=. Without a value, 0 gives IS NULL and the
    // others shown give IS NOT NULL; kind 0 counts as no value even with a text. Numbers are
    // written without quotes, trimmed and with a point, so "1,5" becomes 1.5.
    const struct
    {
        const char16_t* pszColumn;
        int nCondition;
        const char16_t* pszValue;
        int nKind;
        const char16_t* pszExpected;
    } cases[] = {
        {u"A", 1, nullptr, DT_TEXT, u"\"A\" IS NOT NULL"},
        {u"A", 0, nullptr, DT_NUMBER, u"\"A\" IS NULL"},
        {u"A", 4, u"x", 0, u"\"A\" IS NOT NULL"},
        {u"Name", 0, u"O'Brien", DT_TEXT, u"\"Name\"='O''Brien'"},
        {u"N", 5, u"1,5", DT_NUMBER, u"\"N\">=1.5"},
        {u"N", 1, u" -2 ", DT_NUMBER, u"\"N\"<>-2"},
        {u"D", 2, u"2020-01-31 10:00:00", DT_DATETIME, u"\"D\"<'2020-01-31 10:00:00'"},
        {u"D", 3, u"x", DT_TEXT, u"\"D\"<='x'"},
        {u"a\"b", 4, u"7", DT_NUMBER, u"\"a\"\"b\">7"},
    };
    for (const auto& c : cases)
    {
        const CZxDB2FilterItemInfo item(c.pszColumn, c.nCondition, Value(c.pszValue, c.nKind), 0);
        EXPECT_EQ(item.BuildQuery(), c.pszExpected) << CString(c.pszExpected).ToUtf8();
    }
}

TEST(CZxDB2FilterItemInfoTest, ValuesThatCannotBeWrittenFail)
{
    // A number goes into the text unquoted, so "1 OR 1=1" has to be refused as no number.
    // Condition 6 lies one past the last operator.
    const struct
    {
        int nCondition;
        const char16_t* pszValue;
        int nKind;
        const char16_t* pszMessage;
    } cases[] = {
        {0, u"1", DT_BOOLEAN, u"Invalid value type for condition."},
        {0, u"ab", DT_BINARY, u"Invalid value type for condition."},
        {0, u"1 OR 1=1", DT_NUMBER, u"Invalid number for condition."},
        {6, u"1", DT_NUMBER, u"Invalid condition."},
    };
    for (const auto& c : cases)
    {
        const CZxDB2FilterItemInfo item(u"A", c.nCondition, Value(c.pszValue, c.nKind), 0);
        try
        {
            item.BuildQuery();
            // Reached only if BuildQuery did not throw; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << CString(c.pszMessage).ToUtf8();
        }
        catch (const CZxDB2Exception& e)
        {
            EXPECT_EQ(e.GetErrMessage(), c.pszMessage);
        }
    }
}

TEST(CZxDB2FilterInfoTest, ConditionsJoinWithoutParentheses)
{
    CZxDB2FilterInfo filter;
    EXPECT_EQ(filter.BuildQuery(), u"");
    // The last argument tells how an item is joined to the one before it: 1 on B writes OR, 0 on C
    // writes AND, and the first item's is not written. As SQL binds AND tighter, the result means
    // A=1 OR (B=2 AND C IS NOT NULL).
    filter.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"A", 0, CZxVariant(u"1", DT_NUMBER), 0));
    filter.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"B", 0, CZxVariant(u"2", DT_NUMBER), 1));
    filter.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"C", 1, CZxVariant(DT_TEXT), 0));
    EXPECT_EQ(filter.BuildQuery(), u"\"A\"=1 OR \"B\"=2 AND \"C\" IS NOT NULL");
}

TEST(CZxDB2FilterInfoTest, CloneIsDeepAndOfTheDB2Kind)
{
    CZxDB2FilterInfo filter;
    filter.SetSQLQuery(u"select 1");
    filter.SetUseSQLQuery(1);
    filter.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"A", 0, CZxVariant(u"x", DT_TEXT), 0));
    std::unique_ptr<CZxFilterInfo> pClone(filter.Clone());
    // Emptying the original first proves that the copy has conditions of its own; a shared item
    // would be gone by now.
    filter.Clear();
    EXPECT_EQ(pClone->GetDBType(), DB_DB2);
    EXPECT_EQ(pClone->BuildQuery(), u"\"A\"='x'");
    EXPECT_EQ(pClone->GetSQLQuery(), u"select 1");
    EXPECT_EQ(pClone->GetUseSQLQuery(), 1);
}
} // namespace
