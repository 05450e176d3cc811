/*
 * Turns filter conditions into the text of a SQL Server condition: an item writes its bracketed
 * column, a comparison and a literal chosen by the value's type, and a filter joins its items with
 * AND or OR. A value that has no literal, or an unknown comparison, raises the exception of the
 * item's database kind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CZxMSSQLAzureException.h"
#include "CZxMSSQLAzureFilterInfo.h"
#include "CZxMSSQLAzureFilterItemInfo.h"

namespace
{
TEST(CZxMSSQLFilterInfoTest, ConditionsRenderInSqlServerLiterals)
{
    struct Case
    {
        const char16_t* pszColumn;
        // The rows show 0 as =, 1 as <>, 4 as > and 5 as >=. With a NULL value, 0 becomes IS NULL
        // and 3 becomes IS NOT NULL.
        int nCondition;
        CZxVariant value;
        const char16_t* pszExpected;
    };
    const BYTE bytes[] = {1};
    // Quotes in text and closing brackets in names are doubled, and a decimal comma becomes a
    // point. The values with a NUL are built with an explicit length, 6 and 5 characters, because
    // a bare literal would be cut at the NUL.
    const Case cases[] = {
        {u"Name", 0, CZxVariant(u"O'Brien", DT_TEXT), u"[Name]=N'O''Brien'"},
        {u"a]b", 1, CZxVariant(u"12,5", DT_NUMBER), u"[a]]b]<>12.5"},
        {u"Born", 4, CZxVariant(u"2020-01-31 10:00:00", DT_DATETIME), u"[Born]>'2020-01-31 10:00:00'"},
        {u"Flag", 0, CZxVariant(u"true", DT_BOOLEAN), u"[Flag]=1"},
        {u"Flag", 5, CZxVariant(u"0", DT_BOOLEAN), u"[Flag]>=0"},
        {u"Gone", 0, CZxVariant(DT_TEXT), u"[Gone] IS NULL"},
        {u"Gone", 3, CZxVariant(DT_NUMBER), u"[Gone] IS NOT NULL"},
        {u"Any", 2, CZxVariant(bytes, 1, 0), u"[Any] IS NOT NULL"},
        // Control characters leave the quotes, so that neither the value nor the statement ends
        // at a NUL and no line is broken.
        {u"Note", 0, CZxVariant(CString(std::u16string_view(u"a\0b\nc'", 6)), DT_TEXT),
         u"[Note]=N'a'+NCHAR(0)+N'b'+NCHAR(10)+N'c'''"},
        {u"Born", 0, CZxVariant(CString(std::u16string_view(u"2020\0", 5)), DT_DATETIME), u"[Born]='2020'+CHAR(0)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszExpected).ToUtf8());
        EXPECT_EQ(CZxMSSQLFilterItemInfo(c.pszColumn, c.nCondition, c.value, 0).BuildQuery(), c.pszExpected);
    }
}

TEST(CZxMSSQLFilterInfoTest, ValuesWithoutALiteralFailWithTheKindsException)
{
    struct Case
    {
        const char* pszName;
        int nCondition;
        CZxVariant value;
        CZxMSSQLException::Error nError;
    };
    const BYTE bytes[] = {1, 2};
    // Numbers are written without quotes, so text that is not a number must be refused rather than
    // copied into the statement.
    const Case cases[] = {
        {"number that is none", 0, CZxVariant(u"1; DROP TABLE T", DT_NUMBER), CZxMSSQLException::ERR_INVALID_VALUE},
        {"binary", 0, CZxVariant(bytes, 2, DT_BINARY), CZxMSSQLException::ERR_INVALID_VALUE},
        {"unknown comparison", 6, CZxVariant(u"1", DT_NUMBER), CZxMSSQLException::ERR_INVALID_CONDITION},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        try
        {
            CZxMSSQLAzureFilterItemInfo(u"C", c.nCondition, c.value, 0).BuildQuery();
            ADD_FAILURE() << "no exception";
        }
        catch (const CZxMSSQLAzureException& e)
        {
            EXPECT_EQ(e.GetErrNumber(), c.nError);
        }
        // The same condition in the SQL Server class must fail as well, with that kind's
        // exception.
        EXPECT_THROW(CZxMSSQLFilterItemInfo(u"C", c.nCondition, c.value, 0).BuildQuery(), CZxMSSQLException);
    }
}

TEST(CZxMSSQLFilterInfoTest, FilterJoinsItsConditionsAndClonesOfItsKind)
{
    CZxMSSQLAzureFilterInfo filter;
    EXPECT_EQ(filter.BuildQuery(), u"");
    filter.GetConditions().AddTail(new CZxMSSQLAzureFilterItemInfo(u"A", 0, CZxVariant(u"1", DT_NUMBER), 0));
    filter.GetConditions().AddTail(new CZxMSSQLAzureFilterItemInfo(u"B", 0, CZxVariant(u"x", DT_TEXT), 1));
    filter.GetConditions().AddTail(new CZxMSSQLAzureFilterItemInfo(u"C", 1, CZxVariant(u"2", DT_NUMBER), 0));
    // The last constructor argument links an item to the one before it: 1 gives OR, 0 gives AND,
    // and the first item's is not written. No parentheses are added, so SQL, where AND binds
    // tighter, reads this as A or (B and C).
    EXPECT_EQ(filter.BuildQuery(), u"[A]=1 OR [B]=N'x' AND [C]<>2");

    std::unique_ptr<CZxFilterInfo> pClone(filter.Clone());
    EXPECT_EQ(pClone->GetDBType(), DB_MSSQL_AZURE);
    EXPECT_EQ(pClone->BuildQuery(), filter.BuildQuery());
    // The items are cloned in their own kind too, so a failing value in the clone would still
    // raise the Azure exception.
    EXPECT_NE(dynamic_cast<CZxMSSQLAzureFilterItemInfo*>(pClone->GetConditions().GetHead()), nullptr);
    EXPECT_EQ(CZxMSSQLFilterInfo().GetDBType(), DB_MSSQL);
}
} // namespace
