/*
 * Checks how view definitions become Transact-SQL, from single expression nodes up to whole CREATE
 * VIEW statements. Trees of nodes are rendered directly with the dialect first; later tests put
 * such trees into the lists of a query description, which joins them into one SELECT.
 * CZxMSSQLDumpQuery then writes that SELECT as a view through an open script connection. The
 * written script is finally run in H2, so that one view reading another is checked by its rows and
 * not only by its text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CollectionTools.h"
#include "CH2Runner.h"
#include "CMSSQLDumpTestFamily.h"
#include "CViewModel.h"
#include "CZxViewRenderer.h"
#include "CZxMSSQLDumpDialect.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpQuery.h"
#include "CZxMSSQLDumpQueryInfo.h"

namespace
{
using namespace ViewModel;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// node -> T-SQL text, each node kind and function form.
TEST(CZxMSSQLDumpViewTest, EachNodeKindRendersInTransactSql)
{
    ZxMSSQLDumpInit(CString());
    const CZxViewRenderer renderer(CZxMSSQLDumpDialect::Get());
    // Some results are easy to misread. A closing bracket inside a name is doubled, so t] becomes
    // [t]]]. A line break splits a constant into parts joined by NCHAR(10). The numbered CASE
    // supplies the WHEN values 1 and 2 itself, and an IF whose last operand is '' gets no ELSE.
    // The space after "a = b " belongs to the expected text.
    const struct
    {
        const char* pszName;
        SelectItem* pItem;
        const char* pszText;
    } cases[] = {
        {"raw text, double quotes as string quotes", Raw(u"\"abc\""), "'abc'"},
        {"string constant escaped", Constant(u"O'Brien"), "N'O''Brien'"},
        {"string constant with a line break", Constant(u"a\nb"), "N'a'+NCHAR(10)+N'b'"},
        {"date constant", Date(u"#12/31/2005#"), "'2005-12-31'"},
        {"date constant with a time", Date(u"#12/31/2005 10:00#"), "'2005-12-31 10:00:00'"},
        {"date without delimiters", Date(u"2005-12-31"), "2005-12-31"},
        {"function call", Call(u"UPPER", {Field(u"t", u"c")}), "UPPER([t].[c])"},
        {"operator leaves room for a third operand", Operator(u"=", {Raw(u"a"), Raw(u"b")}), "a = b "},
        {"parenthesized operator", Operator(u"=", {Raw(u"a"), Raw(u"b")}, 1), "(a = b)"},
        {"alias", Operator(u"as", {Field(u"t", u"c"), Raw(u"x]y")}), "[t].[c] as [x]]y]"},
        {"IN lists every item", Operator(u"IN", {Raw(u"x"), Raw(u"1"), Raw(u"2")}), "x IN (1, 2)"},
        {"BETWEEN", Call(u"BETWEEN", {Raw(u"x"), Raw(u"1"), Raw(u"2")}), "x BETWEEN 1 AND 2"},
        {"numbered CASE", Node(SelectItem::KIND_FUNCTION, CString(), u"CASE", {Raw(u"x"), Raw(u"a"), Raw(u"b")}, 0, 1),
         "CASE x  WHEN 1 THEN a WHEN 2 THEN b END"},
        {"IF without ELSE", Call(u"IF", {Raw(u"c"), Raw(u"a"), Raw(u"''")}), "IF c  a"},
        {"IF with ELSE", Call(u"IF", {Raw(u"c"), Raw(u"a"), Raw(u"b")}), "IF c  a ELSE b"},
        {"parentheses with DESC", Call(u"(", {Raw(u"x"), Raw(u"DESC")}), "(x) DESC"},
        {"column", Field(u"t]", u"c"), "[t]]].[c]"},
        {"all columns of a source", [] {
             // The column name is empty and the star is a raw child, so it is written without the
             // brackets a name would get.
             SelectItemField* pField = Field(u"t", CString());
             pField->AddChild(Raw(u"*"));
             return static_cast<SelectItem*>(pField);
         }(),
         "[t].*"},
        {"column by its alias name", AliasedField(u"t", u"c", CString(), u"total"), "[total]"},
        {"column of an aliased source", AliasedField(u"t", u"c", u"x]", CString()), "[x]]].[c]"},
        {"aliased column of an aliased source", AliasedField(u"t", u"c", u"x", u"total"), "[x].[total]"},
        {"aliased YES stays a name", AliasedField(u"t", u"YES", u"x", CString()), "[x].[YES]"},
        {"all columns of an aliased source", [] {
             SelectItemField* pField = AliasedField(u"t", CString(), u"x", CString());
             pField->AddChild(Raw(u"*"));
             return static_cast<SelectItem*>(pField);
         }(),
         "[x].*"},
        {"group of two", Node(SelectItem::KIND_GROUP, CString(), CString(), {Raw(u"a"), Raw(u"b")}), "a b"},
        {"group of four keeps two", Node(SelectItem::KIND_GROUP, CString(), CString(),
                                        {Raw(u"a"), Raw(u"b"), Raw(u"c"), Raw(u"d")}),
         "a b"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Takes over the tree from the table row, so that it is freed at the end of each pass
        // whether or not the check holds.
        std::unique_ptr<SelectItem> pItem(c.pItem);
        EXPECT_EQ(renderer.Render(*pItem).ToUtf8(), c.pszText);
    }
}

// Neither product has YES or NO keywords: a column of that name, a constant 'YES' or 'NO' and
// a constant 'DESC' are written as they were read.
TEST(CZxMSSQLDumpViewTest, ColumnsAndConstantsNamedLikeKeywordsStayAsRead)
{
    const CZxViewRenderer renderer(CZxMSSQLDumpDialect::Get());
    std::unique_ptr<SelectItemField> pYes(Field(u"t", u"YES"));
    EXPECT_EQ(renderer.Render(*pYes), CString(u"[t].[YES]"));
    // Rendering must not turn the column node into something else on the way.
    EXPECT_EQ(pYes->GetKind(), SelectItem::KIND_FIELD);
    std::unique_ptr<SelectItem> pNo(Operator(u"=", {Field(u"t", u"flag"), Constant(u"NO")}));
    EXPECT_EQ(renderer.Render(*pNo).ToUtf8(), "[t].[flag] = N'NO' ");
    std::unique_ptr<SelectItem> pDesc(Operator(u"<>", {Field(u"t", u"s"), Constant(u"DESC")}));
    EXPECT_EQ(renderer.Render(*pDesc).ToUtf8(), "[t].[s] <> N'DESC' ");
}

TEST(CZxMSSQLDumpViewTest, QueriesWithTopOrderAndSubQueries)
{
    CZxMSSQLDumpQueryInfo inner;
    inner.GetSelectList().AddTail(Field(u"u", u"id"));
    inner.GetFromList().AddTail(Field(u"u", CString()));

    CZxMSSQLDumpQueryInfo query;
    query.SetName(u"v");
    query.GetSelectList().AddTail(Field(u"t", u"a"));
    query.GetFromList().AddTail(Field(u"t", CString()));
    // The sub-query node gets a heap copy, as inner itself lives on the stack. The doubled
    // parentheses in the expected text come from the IN list and from the sub-query, which each
    // write their own pair.
    query.SetWhere(Node(SelectItem::KIND_GROUP, CString(), CString(),
                        {Operator(u"IN", {Field(u"t", u"a"), SubQuery(static_cast<CZxQueryInfo*>(inner.Clone(0)))})}));
    query.GetOrderByList().AddTail(Field(u"t", u"a"));
    // SQL Server accepts ORDER BY inside a view only together with TOP, so a query with an order
    // but no limit gets TOP 100 PERCENT.
    EXPECT_EQ(query.BuildQuerySQL().ToUtf8(),
              "SELECT TOP 100 PERCENT [t].[a] FROM [t] WHERE [t].[a] IN ((SELECT [u].[id] FROM [u])) ORDER BY [t].[a]");
    query.SetQuantifier(1);
    query.SetTop(1, 10);
    // An empty order list and a null condition leave out their clauses altogether, keywords
    // included.
    DeleteAll(query.GetOrderByList());
    query.SetWhere(nullptr);
    EXPECT_EQ(query.BuildQuerySQL().ToUtf8(), "SELECT ALL  TOP 10 [t].[a] FROM [t]");
    // Only the kind changes: the count of 10 set before is kept and now read as a percentage.
    query.SetTopKind(4);
    EXPECT_EQ(query.BuildQuerySQL().ToUtf8(), "SELECT ALL  TOP 10 PERCENT [t].[a] FROM [t]");
}

// GoogleTest does not let TEST and TEST_F share one suite name, so the tests that need a script
// get a suite of their own.
class CMSSQLDumpViewScriptTest : public CMSSQLDumpScriptTest
{
};

// A view over a view, written into the script and run in H2 with the table it reads.
TEST_F(CMSSQLDumpViewScriptTest, ViewsAreWrittenAloneInTheirBatchAndRunOverEachOther)
{
    Open(0);
    CZxMSSQLDumpQueryInfo first;
    first.SetName(u"first");
    first.GetSelectList().AddTail(Field(u"t", u"a"));
    // The second view reads this column as label, so the alias has to reach the script as a real
    // column name.
    first.GetSelectList().AddTail(Operator(u"as", {Constant(u"it's"), Raw(u"label")}));
    first.GetFromList().AddTail(Field(u"t", CString()));
    first.SetWhere(Node(SelectItem::KIND_GROUP, CString(), CString(), {Operator(u">", {Field(u"t", u"a"), Raw(u"1")})}));
    CZxMSSQLDumpQueryInfo second;
    second.SetName(u"second");
    second.GetSelectList().AddTail(Field(u"first", u"label"));
    second.GetFromList().AddTail(Field(u"first", CString()));
    // The order matters, because the second view reads the first and can only be created after it.
    // The casts give the braced list a single element type.
    for (CZxQueryInfo* pInfo : {static_cast<CZxQueryInfo*>(&first), static_cast<CZxQueryInfo*>(&second)})
    {
        CZxMSSQLDumpQuery view(*pInfo);
        view.SetDBConnection(&m_connection);
        view.Write();
    }
    // CREATE VIEW must be the only statement of its batch, hence a GO on both sides.
    EXPECT_THAT(Read(), HasSubstr("\nGO\nCREATE VIEW [first] AS (SELECT [t].[a],N'it''s' as [label] FROM [t] WHERE "
                                  "[t].[a] > 1 );\nGO\n"));
    const CH2Runner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    std::vector<std::string> statements = CH2Runner::MssqlForm(Read(), {"SET DATEFORMAT"}, nLeftOut);
    // The script holds only the views, so the table they read is created and filled ahead of them.
    // Of the rows 1, 2 and 3, the condition a > 1 keeps two.
    statements.insert(statements.begin(), {"CREATE TABLE [t] ([a] INT)", "INSERT INTO [t] VALUES (1), (2), (3)"});
    const CH2Runner::CResult result = runner.Run(statements, {"SELECT [label] FROM [second]"});
    ASSERT_THAT(result.strErrors, IsEmpty());
    // The first entry holds the column names; the two rows follow.
    EXPECT_EQ(result.queries.at(0), (std::vector<std::vector<std::string>>{{"label"}, {"it's"}, {"it's"}}));
}

TEST_F(CMSSQLDumpViewScriptTest, AViewNeedsAScriptConnection)
{
    CZxMSSQLDumpQueryInfo info;
    CZxMSSQLDumpQuery view(info);
    EXPECT_THROW(view.Write(), CZxMSSQLDumpException);
    // The query works on its own copy of the description, so changing info afterwards would not
    // reach the view.
    EXPECT_NE(view.GetQueryInfo(), &info);
}
} // namespace
