/*
 * Renders view definitions from trees of select items into DB2 SQL, from single nodes up to whole
 * views. The first tests compare text: one node at a time through the renderer, then a query with
 * a row limit. The last one writes four views into a script over one connection, adds the table
 * they read and runs it in Derby, so the rendered constants, dates and CASE forms are judged by
 * the rows they return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CDB2DumpTestFamily.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CViewModel.h"
#include "CZxDB2DumpDialect.h"
#include "CZxDB2DumpQuery.h"
#include "CZxDB2DumpQueryInfo.h"
#include "CZxViewRenderer.h"

namespace
{
using namespace ViewModel;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using CRows = std::vector<std::vector<std::string>>;

// node -> DB2 text: double-quoted names, DB2 literals, no T-SQL-only forms.
TEST(CZxDB2DumpViewTest, EachNodeKindRendersInDb2)
{
    ZxDB2DumpInit(CString());
    const CZxViewRenderer renderer(CZxDB2DumpDialect::Get());
    // Dates are read month first or year first and written year first, with missing seconds filled
    // in: 12/31/2005 10:00 becomes 2005-12-31 10:00:00, and 10:00:30 PM becomes 22:00:30. In the
    // numbered CASE the first item is the operand and the others are matched to 1, 2 and so on, so
    // x, a, b gives WHEN 1 THEN a WHEN 2 THEN b.
    const struct
    {
        const char* pszName;
        SelectItem* pItem;
        const char* pszText;
    } cases[] = {
        {"string constant escaped, no N", Constant(u"O'Brien"), "'O''Brien'"},
        {"string constant with a line break", Constant(u"a\r\nb"), "'a' || CHR(13) || CHR(10) || 'b'"},
        {"double quotes in a constant stay", Constant(u"say \"hi\""), "'say \"hi\"'"},
        {"date constant", Date(u"#12/31/2005#"), "'2005-12-31'"},
        {"date constant year first", Date(u"#2005-12-31#"), "'2005-12-31'"},
        {"date constant with a time", Date(u"#12/31/2005 10:00#"), "'2005-12-31 10:00:00'"},
        {"time constant", Date(u"#10:00:30 PM#"), "'22:00:30'"},
        {"unreadable date stays a text", Date(u"#soon#"), "'soon'"},
        {"operator has two operands", Operator(u"=", {Raw(u"a"), Raw(u"b")}), "a = b"},
        {"parenthesized operator", Operator(u"<", {Raw(u"a"), Raw(u"b")}, 1), "(a < b)"},
        {"on is an operator", Operator(u"on", {Raw(u"a"), Raw(u"b")}), "a on b"},
        {"IN lists every item", Operator(u"IN", {Raw(u"x"), Raw(u"1"), Raw(u"2")}), "x IN (1, 2)"},
        {"CASE with its branches", Node(SelectItem::KIND_FUNCTION, CString(), u"CASE",
                                        {Raw(u"WHEN a > 1 THEN 'x'"), Raw(u"ELSE 'y'")}),
         "CASE WHEN a > 1 THEN 'x' ELSE 'y' END"},
        {"numbered CASE", Node(SelectItem::KIND_FUNCTION, CString(), u"CASE", {Raw(u"x"), Raw(u"a"), Raw(u"b")}, 0, 1),
         "CASE x  WHEN 1 THEN a WHEN 2 THEN b END"},
        {"alias", Operator(u"as", {Field(u"t", u"c"), Raw(u"x\"y")}), "\"t\".\"c\" as \"x\"\"y\""},
        {"column", Field(u"t", u"c\""), "\"t\".\"c\"\"\""},
        {"aliases of a column are not read", AliasedField(u"t", u"c", u"x", u"total"), "\"t\".\"c\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The table holds bare pointers, so each item is owned from here on. The check below is an
        // EXPECT, which lets the loop go on and free the remaining items after a mismatch.
        std::unique_ptr<SelectItem> pItem(c.pItem);
        EXPECT_EQ(renderer.Render(*pItem).ToUtf8(), c.pszText);
    }
}

TEST(CZxDB2DumpViewTest, TopBecomesAFetchFirstClause)
{
    CZxDB2DumpQueryInfo query;
    query.GetSelectList().AddTail(Field(u"t", u"a"));
    // A field with an empty column name stands for the table itself and renders as the table's
    // name alone.
    query.GetFromList().AddTail(Field(u"t", CString()));
    query.GetOrderByList().AddTail(Field(u"t", u"a"));
    EXPECT_EQ(query.BuildQuerySQL().ToUtf8(), "SELECT \"t\".\"a\" FROM \"t\" ORDER BY \"t\".\"a\"");
    // The limit of 2 moves to the very end, behind ORDER BY, while the quantifier goes right after
    // SELECT.
    query.SetTop(1, 2);
    query.SetQuantifier(2);
    EXPECT_EQ(query.BuildQuerySQL().ToUtf8(),
              "SELECT DISTINCT \"t\".\"a\" FROM \"t\" ORDER BY \"t\".\"a\" FETCH FIRST 2 ROWS ONLY");
}

class CDB2DumpViewScriptTest : public CDB2DumpScriptTest
{
protected:
    // The query needs its connection before Write, since the view goes into that connection's
    // script.
    void WriteView(CZxQueryInfo& info)
    {
        CZxDB2DumpQuery view(info);
        view.SetDBConnection(&m_connection);
        view.Write();
    }
};

// Views over a table and over a view, with constants that must stay as they are, a date constant
// and CASE in both forms, run in Derby.
TEST_F(CDB2DumpViewScriptTest, ViewsOverAViewRunInDerby)
{
    Open(1);
    m_connection.NewDB(u"shop");
    CZxDB2DumpQueryInfo first;
    first.SetName(u"first");
    first.GetSelectList().AddTail(Field(u"t", u"a"));
    // The constant mixes a single quote, double quotes and a line break, so it needs doubling, no
    // change and CHR(10) in one value.
    first.GetSelectList().AddTail(Operator(u"as", {Constant(u"it's \"quoted\"\n"), Raw(u"label")}));
    first.GetFromList().AddTail(Field(u"t", CString()));
    first.SetWhere(Node(SelectItem::KIND_GROUP, CString(), CString(),
                        {Operator(u"IN", {Field(u"t", u"a"), Raw(u"2"), Raw(u"3")})}));
    first.GetOrderByList().AddTail(Field(u"t", u"a"));
    // The filter leaves 2 and 3, and ordering by a with a limit of one row picks 2.
    first.SetTop(1, 1);
    WriteView(first);
    CZxDB2DumpQueryInfo second;
    second.SetName(u"second");
    second.GetSelectList().AddTail(Field(u"first", u"a"));
    second.GetSelectList().AddTail(Field(u"first", u"label"));
    second.GetFromList().AddTail(Field(u"first", CString()));
    // Written after first because it selects from it, and a view can only be created over
    // something that already exists.
    WriteView(second);
    // A date constant and both forms of CASE, compared in the view.
    CZxDB2DumpQueryInfo dated;
    dated.SetName(u"dated");
    dated.GetSelectList().AddTail(Field(u"t", u"a"));
    // The plain CASE takes its keywords and operands as separate items that are joined in order,
    // so a value of 1 gives small while 2 and 3 give big.
    dated.GetSelectList().AddTail(Operator(
        u"as", {Node(SelectItem::KIND_FUNCTION, CString(), u"CASE",
                     {Raw(u"WHEN"), Operator(u">", {Field(u"t", u"a"), Raw(u"1")}), Raw(u"THEN"), Constant(u"big"),
                      Raw(u"ELSE"), Constant(u"small")}),
                Raw(u"size")}));
    // The numbered form has branches for 1 and 2 only; 3 matches none and there is no ELSE, so its
    // word is NULL.
    dated.GetSelectList().AddTail(Operator(
        u"as", {Node(SelectItem::KIND_FUNCTION, CString(), u"CASE",
                     {Field(u"t", u"a"), Constant(u"one"), Constant(u"two")}, 0, 1),
                Raw(u"word")}));
    dated.GetSelectList().AddTail(Operator(u"as", {Date(u"#12/31/2005#"), Raw(u"day")}));
    dated.GetFromList().AddTail(Field(u"t", CString()));
    // The date lies in the past, so the condition holds for the three rows and they stay in the
    // result. It is there to prove that Derby can compare the literal with a timestamp.
    dated.SetWhere(Node(SelectItem::KIND_GROUP, CString(), CString(),
                        {Operator(u"<", {Date(u"#1/2/2005 10:30#"), Raw(u"CURRENT TIMESTAMP")})}));
    WriteView(dated);
    CZxDB2DumpQueryInfo percent;
    percent.SetName(u"percent");
    percent.GetSelectList().AddTail(Field(u"t", u"a"));
    percent.GetFromList().AddTail(Field(u"t", CString()));
    percent.SetTop(1, 50);
    // With this kind the limit is left out and a warning comment is written, so the count below is
    // the table's full 3 rows.
    percent.SetTopKind(4);
    WriteView(percent);
    EXPECT_THAT(Read(), HasSubstr("CREATE VIEW \"shop\".\"second\" AS (SELECT \"first\".\"a\",\"first\".\"label\" FROM "
                                  "\"first\");\n"));
    EXPECT_THAT(Read(), HasSubstr("-- Warning: the view percent is written without its row limit"));

    const CDerbyRunner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    std::string strScript = CExpectedScript::DerbyForm(Read(), nLeftOut);
    // The table the views read, made before them.
    const std::size_t nFirstView = strScript.find("CREATE VIEW");
    // Inserted directly before the first view rather than at the top of the script, so that the
    // unqualified t is made under the same current schema in which that view looks it up.
    strScript.insert(nFirstView, "CREATE TABLE \"t\" (\"a\" INT);\nINSERT INTO \"t\" VALUES (1), (2), (3);\n");
    // The cast of day proves that the text literal in the view can be read as a date.
    const CDerbyRunner::CResult result =
        runner.RunText(CDerbyRunner::WithChrFunction(strScript),
                       {"SELECT \"a\", \"label\", LENGTH(\"label\") FROM \"shop\".\"second\"",
                        "SELECT COUNT(*) FROM \"shop\".\"percent\"",
                        "SELECT \"a\", \"size\", \"word\", CAST(\"day\" AS DATE) FROM \"shop\".\"dated\" "
                        "ORDER BY \"a\""});
    // Stops the test here on any Derby error, because the rows checked below would then mean
    // nothing.
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
    // The length confirms the label is intact: it's has 4 characters, the space 1, the quoted word
    // with its quotes 8 and the line break 1, together 14.
    EXPECT_EQ(result.queries.at(0).rows, (CRows{{"2", "it's \"quoted\"\n", "14"}}));
    EXPECT_EQ(result.queries.at(1).rows, (CRows{{"3"}}));
    EXPECT_EQ(result.queries.at(2).rows, (CRows{{"1", "small", "one", "2005-12-31"},
                                                {"2", "big", "two", "2005-12-31"},
                                                {"3", "big", "NULL", "2005-12-31"}}));
}
} // namespace
