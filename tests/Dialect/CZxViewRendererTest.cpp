/*
 * Builds one query from hand-made nodes, renders it for SQL Server and checks the text in two
 * ways. A plain search pins the spelling of the date constants, then the same text becomes the
 * body of a view in H2, whose rows are read back. The rendered string links both halves, so SQL
 * that H2 rejects and SQL that yields a wrong value both fail the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CH2Runner.h"
#include "CTestQueryInfo.h"
#include "CTestTools.h"
#include "CViewModel.h"
#include "CZxMSSQLViewDialect.h"
#include "CZxViewRenderer.h"

namespace
{
using namespace ViewModel;
using CRows = std::vector<std::vector<std::string>>;

// SQL Server's rendering of a date constant and both forms of CASE, created as a view and read
// in H2's MSSQLServer mode.
TEST(CZxViewRendererTest, SqlServerViewWithDateAndCaseReadsBackInH2)
{
    CTestQueryInfo query;
    query.GetSelectList().AddTail(Field(u"t", u"a"));
    // The form with a condition: 1 > 1 is false, so row 1 gives "small", while rows 2 and 3 give
    // "big".
    query.GetSelectList().AddTail(Operator(
        u"as", {Node(SelectItem::KIND_FUNCTION, CString(), u"CASE",
                     {Raw(u"WHEN"), Operator(u">", {Field(u"t", u"a"), Raw(u"1")}), Raw(u"THEN"), Constant(u"big"),
                      Raw(u"ELSE"), Constant(u"small")}),
                Raw(u"size")}));
    // The form with a subject and no ELSE: 1 gives "one", 2 gives "two", and 3 matches nothing and
    // reads back as NULL.
    query.GetSelectList().AddTail(Operator(
        u"as", {Node(SelectItem::KIND_FUNCTION, CString(), u"CASE",
                     {Field(u"t", u"a"), Constant(u"one"), Constant(u"two")}, 0, 1),
                Raw(u"word")}));
    query.GetSelectList().AddTail(Operator(u"as", {Date(u"#12/31/2005#"), Raw(u"day")}));
    // Month first: 1/2/2005 has to come out as 2 January, and a constant with a time keeps it.
    query.GetSelectList().AddTail(Operator(u"as", {Date(u"#1/2/2005 10:30#"), Raw(u"moment")}));
    query.GetFromList().AddTail(Field(u"t", CString()));
    const std::string strSelect = CZxViewRenderer(CZxMSSQLViewDialect::Get()).RenderQuery(query).ToUtf8();
    EXPECT_NE(strSelect.find(",'2005-12-31' as [day],'2005-01-02 10:30:00' as [moment]"), std::string::npos)
        << strSelect;

    const CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    const CH2Runner::CResult result =
        h2.Run({"CREATE TABLE [t] ([a] INT)", "INSERT INTO [t] VALUES (1), (2), (3)",
                "CREATE VIEW [v] AS " + strSelect},
               {"SELECT [a], [size], [word], CAST([day] AS DATE), CAST([moment] AS DATETIME) FROM [v] ORDER BY [a]"});
    ASSERT_EQ(result.strErrors, "") << strSelect;
    ASSERT_EQ(result.queries.size(), 1u);
    // The first line of a result is not a row of data, so the comparison begins at the second.
    const CRows rows(result.queries[0].begin() + 1, result.queries[0].end());
    EXPECT_EQ(rows, (CRows{{"1", "small", "one", "2005-12-31", "2005-01-02 10:30:00"},
                           {"2", "big", "two", "2005-12-31", "2005-01-02 10:30:00"},
                           {"3", "big", "NULL", "2005-12-31", "2005-01-02 10:30:00"}}));
}
} // namespace
