/*
 * Checks by running SQL that view definitions survive being read into a CZxQueryInfo and rendered
 * again. The corpus goes into a test database through CZxViewDefinitions, is looked up view by
 * view, and grows three texts side by side: the original statements, the SQL Server copies and one
 * Derby script. H2 runs the first two, and its answer to the originals is the yardstick for the
 * copies and for Derby. All three start from the same table rows, and results are paired with
 * views by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CDerbyRunner.h"
#include "CH2Runner.h"
#include "CTestDatabaseInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTools.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "CZxDB2ViewDialect.h"
#include "CZxMSSQLViewDialect.h"
#include "query/CZxQueryInfo.h"
#include "CZxViewDefinitions.h"
#include "CZxViewRenderer.h"
#include "CZxViewSyntax.h"

namespace
{
using CRows = std::vector<std::vector<std::string>>;

// Takes the rows by value, so the caller's result keeps its own order. Cells compare as text, so
// "10" comes before "9"; that does no harm where both sides are sorted alike. Duplicates stay, so
// a lost or doubled row still shows.
CRows Sorted(CRows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A corpus of views over two small tables, created in H2 as SQL Server writes them, read as the
// live backends read them, written again by the SQL Server renderer into a fresh H2 and by the DB2 renderer into
// Derby: each view gives the original's rows in both. What Derby lacks of DB2 runs in H2 alone;
// FULL JOIN, which neither engine has, is read and written in the reader's table of constructs.
TEST(CZxViewReaderRoundTripTest, ViewsReadAndWrittenAgainGiveTheOriginalsRowsInH2AndDerby)
{
    // The statements run in this order, so a view over views comes after those it uses.
    // v_over_view needs v_inner, whose ids 10, 11 and 12 each give 1 when divided by 10 as
    // integers, and v_totals, whose single row is (1, 350, 2): three rows come out, two for Ann
    // and one for Bob.
    const struct
    {
        // Builds the SELECTs, the copies' heads and the lookup key, so it must match the name
        // inside the definition, brackets aside.
        const char* pszName;
        const char* pszDefinition;
        bool bDerby;   // false: Derby lacks the construct
    } corpus[] = {
        {"v_inner", "CREATE VIEW [v_inner] AS SELECT [o].[id], [c].[name] FROM [orders] AS [o] INNER JOIN [customers] AS "
                    "[c] ON [c].[id] = [o].[customer_id]", true},
        {"v_left", "CREATE VIEW [v_left] AS SELECT [c].[name], [o].[amount] FROM [customers] [c] LEFT OUTER JOIN [orders] "
                   "[o] ON [o].[customer_id] = [c].[id] AND [o].[amount] > 50", true},
        {"v_right", "CREATE VIEW [v_right] AS SELECT [c].[name], [o].[id] FROM [customers] AS [c] RIGHT JOIN [orders] AS "
                    "[o] ON [o].[customer_id] = [c].[id]", true},
        {"v_cross", "CREATE VIEW [v_cross] AS SELECT [c].[id] AS [cid], [o].[id] AS [oid] FROM [customers] [c] CROSS JOIN "
                    "[orders] [o] WHERE [o].[amount] BETWEEN 40 AND 100", true},
        {"v_totals", "CREATE VIEW [v_totals] AS SELECT [customer_id], SUM([amount]) AS [total], COUNT(*) AS [n] FROM "
                     "[orders] WHERE [customer_id] IS NOT NULL GROUP BY [customer_id] HAVING SUM([amount]) > 50", true},
        {"v_case", "CREATE VIEW [v_case] AS SELECT [id], CASE WHEN [amount] >= 100 THEN 'big' WHEN [amount] >= 40 THEN "
                   "'mid' ELSE 'small' END AS [size], CASE [customer_id] WHEN 1 THEN 'first' ELSE 'other' END AS [who] "
                   "FROM [orders]", true},
        {"v_counted", "CREATE VIEW [v_counted] AS SELECT [c].[id], (SELECT COUNT(*) FROM [orders] AS [o] WHERE "
                      "[o].[customer_id] = [c].[id]) AS [n] FROM [customers] AS [c]", true},
        {"v_derived", "CREATE VIEW [v_derived] AS SELECT [d].[who], [d].[most] FROM (SELECT [customer_id], MAX([amount]) "
                      "FROM [orders] GROUP BY [customer_id]) AS [d] ([who], [most]) WHERE [d].[most] > 10", true},
        {"v_where", "CREATE VIEW [v_where] AS SELECT [name] FROM [customers] AS [c] WHERE [id] IN (SELECT [customer_id] "
                    "FROM [orders] WHERE [amount] > 50) OR NOT EXISTS (SELECT 1 FROM [orders] AS [o] WHERE "
                    "[o].[customer_id] = [c].[id])", true},
        {"v_union", "CREATE VIEW [v_union] AS SELECT [id], 'customer' AS [kind] FROM [customers] UNION ALL SELECT [id], "
                    "'order' FROM [orders] WHERE [amount] < 100 UNION SELECT [id] + 90, 'extra' FROM [customers] "
                    "WHERE [id] = 3", true},
        {"v_top", "CREATE VIEW [v_top] AS SELECT TOP 2 [id], [amount] FROM [orders] ORDER BY [amount] DESC", true},
        {"v_functions", "CREATE VIEW [v_functions] AS SELECT UPPER([name]) AS [upper_name], LOWER(RTRIM(LTRIM(' ' + "
                        "[name] + ' '))) AS [lower_name], COALESCE([city], N'none') AS [city], ABS(-[id]) AS [id] FROM "
                        "[customers]", true},
        {"v_dates", "CREATE VIEW [v_dates] AS SELECT [id], YEAR([placed]) AS [y], MONTH([placed]) AS [m], DAY([placed]) AS "
                    "[d] FROM [orders] WHERE [placed] >= '2024-02-01'", true},
        {"v_predicates", "CREATE VIEW [v_predicates] AS SELECT [id] FROM [customers] WHERE [name] LIKE 'A%' OR [city] IS "
                         "NULL OR [id] NOT IN (1, 2) OR CAST([name] AS CHAR(2)) = 'Cy'", true},
        {"v_text_columns", "CREATE VIEW [v_text_columns] AS SELECT [c].[name] + [c].[city] AS [place], [o].[id] + "
                           "[o].[amount] AS [n] FROM [customers] [c] JOIN [orders] [o] ON [o].[customer_id] = [c].[id] "
                           "WHERE [c].[city] IS NOT NULL", true},
        {"v_over_view", "CREATE VIEW [v_over_view] AS SELECT [i].[name], [t].[total] FROM [v_inner] AS [i] JOIN [v_totals] "
                        "AS [t] ON [t].[customer_id] = [i].[id] / 10", true},
    };
    // Order 13 has no customer, Bob has no city and Cy has no order. In v_left the condition
    // amount > 50 belongs to the join, so Bob and Cy stay with a NULL amount and 4 rows come out;
    // as a WHERE it would leave Ann's 2.
    const std::vector<std::string> tables = {
        "CREATE TABLE [customers] ([id] INT, [name] VARCHAR(20), [city] VARCHAR(20))",
        "INSERT INTO [customers] VALUES (1, 'Ann', 'Oslo'), (2, 'Bob', NULL), (3, 'Cy', 'Rome')",
        "CREATE TABLE [orders] ([id] INT, [customer_id] INT, [amount] INT, [placed] DATE)",
        "INSERT INTO [orders] VALUES (10, 1, 100, '2024-01-05'), (11, 1, 250, '2024-02-10'), (12, 2, 40, '2024-02-11'), "
        "(13, NULL, 5, '2024-03-01')"};
    // The same rows as above under double-quoted names. Change both together, since Derby's
    // answers are compared with H2's.
    std::string strDerbyScript =
        "CREATE TABLE \"customers\" (\"id\" INT, \"name\" VARCHAR(20), \"city\" VARCHAR(20));\n"
        "INSERT INTO \"customers\" VALUES (1, 'Ann', 'Oslo'), (2, 'Bob', NULL), (3, 'Cy', 'Rome');\n"
        "CREATE TABLE \"orders\" (\"id\" INT, \"customer_id\" INT, \"amount\" INT, \"placed\" DATE);\n"
        "INSERT INTO \"orders\" VALUES (10, 1, 100, '2024-01-05'), (11, 1, 250, '2024-02-10'), (12, 2, 40, "
        "'2024-02-11'), (13, NULL, 5, '2024-03-01');\n";
    // The tables as the live backend reads them, so the definitions go the backend's road:
    // ordered after the views they use, a + beside a text column made a join of texts.
    CTestDatabaseInfo database;
    // v_text_columns adds columns with no string constant among them, so these types are what
    // tells 'Ann' + 'Oslo', a join, from 10 + 100, a sum.
    CTestTableBuilder::AddTable(database, u"customers", {{u"id", DT_NUMBER}, {u"name", DT_TEXT}, {u"city", DT_TEXT}});
    CZxTableInfo* pOrders = CTestTableBuilder::AddTable(
        database, u"orders", {{u"id", DT_NUMBER}, {u"customer_id", DT_NUMBER}, {u"amount", DT_NUMBER}, {u"placed", DT_DATETIME}});
    // A date column: a string compared with it is a date.
    pOrders->GetFieldInfoBySrcName(u"placed")->SetSQLType(u"DATE");
    // The last argument turns a view that is left out into a failure naming the first warning;
    // without it the loss would show only as a null lookup below.
    CZxViewDefinitions definitions(CZxViewSyntax::MSSQL, [] { return std::make_unique<CTestQueryInfo>(); },
                                   [](const std::vector<CString>& warnings) {
                                       ADD_FAILURE() << "left out: " << warnings.front().ToUtf8();
                                   });
    for (const auto& view : corpus)
        definitions.Add(CString::FromUtf8(view.pszName), CString::FromUtf8(view.pszDefinition));
    definitions.AddTo(database);

    // Both lists open with the table statements and then gain one statement per corpus row. The
    // failure message below relies on this to find its copy: after 4 table statements, v_left, row
    // 1, is copies[5].
    std::vector<std::string> originals = tables;
    std::vector<std::string> copies = tables;
    std::vector<std::string> h2Queries;
    std::vector<std::string> derbyQueries;
    std::vector<std::string> derbyNames;
    for (const auto& view : corpus)
    {
        SCOPED_TRACE(view.pszName);
        originals.push_back(view.pszDefinition);
        const CZxQueryInfo* pRead = database.FindQueryBySrcName(CString::FromUtf8(view.pszName));
        ASSERT_NE(pRead, nullptr);
        const CZxQueryInfo& read = *pRead;
        // Rendering resolves names in the query it is given, so each renderer gets its own copy
        // and the database's query stays as read. RenderQuery gives the SELECT alone, so the head
        // is added here.
        CZxQueryInfo forMssql(read, 0);
        copies.push_back(std::string("CREATE VIEW [") + view.pszName + "] AS " +
                         CZxViewRenderer(CZxMSSQLViewDialect::Get()).RenderQuery(forMssql).ToUtf8());
        h2Queries.push_back(std::string("SELECT * FROM [") + view.pszName + "]");
        if (!view.bDerby)
            continue;
        CZxQueryInfo forDb2(read, 0);
        strDerbyScript += std::string("CREATE VIEW \"") + view.pszName + "\" AS " +
                          CZxViewRenderer(CZxDB2ViewDialect::Get()).RenderQuery(forDb2).ToUtf8() + ";\n";
        derbyQueries.push_back(std::string("SELECT * FROM \"") + view.pszName + "\"");
        derbyNames.push_back(view.pszName);
    }

    const CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    // Both scripts create tables and views of the same names, so neither run may see what the
    // other left.
    const CH2Runner::CResult original = h2.Run(originals, h2Queries);
    ASSERT_EQ(original.strErrors, "");
    const CH2Runner::CResult copied = h2.Run(copies, h2Queries);
    ASSERT_EQ(copied.strErrors, "") << ::testing::PrintToString(copies);
    // Fatal, since the loop indexes both results by corpus row.
    ASSERT_EQ(original.queries.size(), std::size(corpus));
    ASSERT_EQ(copied.queries.size(), std::size(corpus));
    for (std::size_t nView = 0; nView < std::size(corpus); ++nView)
    {
        SCOPED_TRACE(corpus[nView].pszName);
        EXPECT_GT(original.queries[nView].size(), 1u);   // a header and at least one row
        // The header row is sorted in with the data on both sides, so column names are compared
        // too.
        EXPECT_EQ(Sorted(copied.queries[nView]), Sorted(original.queries[nView])) << copies[tables.size() + nView];
    }

    const CDerbyRunner derby;
    ORVANE_REQUIRE_TOOL(derby.GetMissing());
    const CDerbyRunner::CResult result = derby.RunText(strDerbyScript, derbyQueries);
    ASSERT_EQ(result.DescribeErrors(), std::vector<std::string>{}) << strDerbyScript;
    // Derby's results cover only views with bDerby set, so they have their own counter. It stays
    // in step because this loop skips by the same condition as the one that filled derbyQueries.
    std::size_t nDerby = 0;
    for (std::size_t nView = 0; nView < std::size(corpus); ++nView)
    {
        if (!corpus[nView].bDerby)
            continue;
        SCOPED_TRACE(corpus[nView].pszName);
        // Derby is held against H2's answer to the original, not to the copy, so each renderer is
        // judged on its own. H2's header row is left out, as Derby's rows have none.
        const CRows& expected = original.queries[nView];
        EXPECT_EQ(Sorted(result.queries.at(nDerby++).rows), Sorted(CRows(expected.begin() + 1, expected.end())));
    }
}
} // namespace
