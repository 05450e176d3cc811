/*
 * Pins down, as exact text and counts, what CZxViewReader makes of CREATE VIEW definitions and
 * what the SQL Server and DB2 renderers write from its model. Three tests are tables: each
 * definition goes through CZxViewReader::Read into a fresh CZxQueryInfo, and either the read must
 * fail or Render, working on a copy, gives the SELECT or the error to compare. Both stages throw
 * CZxViewReadError, the reader for what the model cannot hold and a renderer for what its product
 * cannot say, so the tests keep the two apart. The others look into the model's lists, at names
 * mapped through a database and at one LIKE pattern.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "query/CFieldObject.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "query/CZxAliasInfo.h"
#include "CZxDB2ViewDialect.h"
#include "CZxMSSQLViewDialect.h"
#include "query/CZxQueryInfo.h"
#include "query/CZxUnionEntry.h"
#include "CZxViewReadError.h"
#include "CZxViewReader.h"
#include "CZxViewRenderer.h"
#include "CZxViewSyntax.h"
#include "query/SelectItemSubQuery.h"

namespace
{
struct CRendered
{
    std::string strMssql;
    std::string strDb2;
};

// The view as a renderer writes it, on a copy (rendering resolves names in place).
std::string Render(const CZxViewDialect& dialect, const CZxQueryInfo& view)
{
    // Callers render the same view once per dialect, so names resolved for one must not reach the
    // next. If the renderer throws, only this copy is affected, and the view can still go to the
    // other renderer.
    CZxQueryInfo copy(view, 0);
    return CZxViewRenderer(dialect).RenderQuery(copy).ToUtf8();
}

// The view as both renderers write it.
CRendered RenderBoth(const CZxQueryInfo& view)
{
    // One copy each: with a shared one, the DB2 renderer would start from names the SQL Server
    // renderer had already resolved.
    CZxQueryInfo forMssql(view, 0);
    CZxQueryInfo forDb2(view, 0);
    return {CZxViewRenderer(CZxMSSQLViewDialect::Get()).RenderQuery(forMssql).ToUtf8(),
            CZxViewRenderer(CZxDB2ViewDialect::Get()).RenderQuery(forDb2).ToUtf8()};
}

// References, not copies: the refusal test tells a row's product by comparing addresses with these
// names, which works only while they are bound to the very objects of CZxViewSyntax.
const CZxViewSyntax& MSSQL = CZxViewSyntax::MSSQL;
const CZxViewSyntax& DB2 = CZxViewSyntax::DB2;
const CZxViewSyntax& SQLITE = CZxViewSyntax::SQLITE;

// One row per construct the model holds: the definition as a product writes it -> the SELECT
// each renderer writes from the model read.
TEST(CZxViewReaderTest, EachConstructIsReadAndWrittenInBothDialects)
{
    // Expected texts are exact, down to the SQL Server renderer's double blanks and the blank
    // after a condition. Names follow the source's rule: DB2 folds a bare name to upper case, so a
    // becomes [A] for SQL Server too, while delimited names and those of the other two products
    // keep their letters. A schema before a table goes, s.t becoming [T], but a function keeps its
    // own. A column list beats an alias: (x, y) over a, b AS c gives X and Y, and c is gone.
    const struct
    {
        const char* pszName;
        // Decides how the definition is read, but matters to the writing as well. The renderers
        // are not told it, yet UPPER is written for DB2 when read from SQL Server and refused when
        // read from SQLite, so the view read has to carry where it came from.
        const CZxViewSyntax& syntax;
        // No database stands behind these, so the text alone decides. In b + 'x' + c the constant
        // makes b + 'x' a text, and that makes the + c after it a join too, while b + c stays a
        // sum. A comparison SQLite uses as a value becomes a CASE with two WHENs and no ELSE: with
        // a = 1 and b NULL neither a = b nor its NOT is true, so the result is NULL, as in SQLite.
        // An ELSE 0 would turn it into 0.
        const char* pszDefinition;
        // SQL Server rejects an ORDER BY in a view that has no TOP or the like, so an ordered view
        // without a limit is written with TOP 100 PERCENT even if its definition had none. A ]
        // inside a name is doubled: x]y is [x]]y]. SQL Server sorts NULL lowest and DB2 highest,
        // so a limited DB2 query gets a CASE key that puts NULL last ahead of [A]; without it TOP
        // 3 could pick other rows.
        const char* pszMssql;
        // Null where DB2's renderer refuses; the refusal test below has that definition. TOP 5
        // with DESC gets NULLS LAST, because DB2 would put NULL first and so choose other rows.
        // LEN does not count trailing blanks, hence the RTRIM. DATEDIFF by month counts month
        // boundaries: from 2024-12-31 to 2025-01-01 the text written gives (2025 - 2024) * 12 + 1
        // - 12 = 1, though the dates are a day apart.
        const char* pszDb2;
    } cases[] = {
        {"aliases: AS, bare, T-SQL's alias =", MSSQL, "CREATE VIEW v AS SELECT a, b AS c, d e, f = g FROM t",
         "SELECT [a],[b] as [c],[d] as [e],[g] as [f] FROM [t]", "SELECT \"a\",\"b\" as \"c\",\"d\" as \"e\",\"g\" as \"f\" FROM \"t\""},
        {"the head's column list names the columns, schemas go", DB2,
         "CREATE VIEW s.v (x, y) AS SELECT a, b AS c FROM s.t", "SELECT [A] as [X],[B] as [Y] FROM [T]",
         "SELECT \"A\" as \"X\",\"B\" as \"Y\" FROM \"T\""},
        {"DISTINCT, TOP, ORDER BY DESC", MSSQL, "CREATE VIEW v AS SELECT DISTINCT TOP 5 a FROM t ORDER BY a DESC",
         "SELECT DISTINCT  TOP 5 [a] FROM [t] ORDER BY [a] DESC",
         "SELECT DISTINCT \"a\" FROM \"t\" ORDER BY \"a\" DESC NULLS LAST FETCH FIRST 5 ROWS ONLY"},
        {"TOP (n) PERCENT", MSSQL, "CREATE VIEW v AS SELECT TOP (50) PERCENT a FROM t", "SELECT  TOP 50 PERCENT [a] FROM [t]",
         "SELECT \"a\" FROM \"t\""},
        {"TOP 100 PERCENT is no limit", MSSQL, "CREATE VIEW v AS SELECT TOP 100 PERCENT a FROM t ORDER BY a",
         "SELECT TOP 100 PERCENT [a] FROM [t] ORDER BY [a]", "SELECT \"a\" FROM \"t\" ORDER BY \"a\""},
        {"DB2's parenthesized query, ALL and FETCH FIRST", DB2,
         "CREATE VIEW v AS (SELECT ALL a FROM t ORDER BY a FETCH FIRST 3 ROWS ONLY)",
         "SELECT ALL  TOP 3 [A] FROM [T] ORDER BY CASE WHEN [A] IS NULL THEN 1 ELSE 0 END,[A]",
         "SELECT ALL \"A\" FROM \"T\" ORDER BY \"A\" FETCH FIRST 3 ROWS ONLY"},
        {"SQLite's three quotes and LIMIT", SQLITE, "CREATE VIEW `v` AS SELECT [a], \"b\", `c` FROM t LIMIT 4",
         "SELECT  TOP 4 [a],[b],[c] FROM [t]", "SELECT \"a\",\"b\",\"c\" FROM \"t\" FETCH FIRST 4 ROWS ONLY"},
        {"* and t.*", MSSQL, "CREATE VIEW v AS SELECT *, t.*, dbo.u.* FROM dbo.t, u", "SELECT *,[t].*,[u].* FROM [t],[u]",
         "SELECT *,\"t\".*,\"u\".* FROM \"t\",\"u\""},
        {"every join", MSSQL,
         "CREATE VIEW v AS SELECT o.id, c.name FROM orders o INNER JOIN customers AS c ON c.id = o.cid LEFT JOIN x ON "
         "x.a = o.id RIGHT OUTER JOIN y ON y.a = x.a FULL JOIN z ON z.a = y.a CROSS JOIN w JOIN q ON 1 = 1",
         "SELECT [o].[id],[c].[name] FROM [orders] as [o] INNER JOIN [customers] as [c] ON [c].[id] = [o].[cid]  LEFT "
         "OUTER JOIN [x] ON [x].[a] = [o].[id]  RIGHT OUTER JOIN [y] ON [y].[a] = [x].[a]  FULL OUTER JOIN [z] ON "
         "[z].[a] = [y].[a]  CROSS JOIN [w] INNER JOIN [q] ON 1 = 1 ",
         "SELECT \"o\".\"id\",\"c\".\"name\" FROM \"orders\" as \"o\" INNER JOIN \"customers\" as \"c\" ON \"c\".\"id\" = "
         "\"o\".\"cid\" LEFT OUTER JOIN \"x\" ON \"x\".\"a\" = \"o\".\"id\" RIGHT OUTER JOIN \"y\" ON \"y\".\"a\" = "
         "\"x\".\"a\" FULL OUTER JOIN \"z\" ON \"z\".\"a\" = \"y\".\"a\" CROSS JOIN \"w\" INNER JOIN \"q\" ON 1 = 1"},
        {"a parenthesized join", MSSQL, "CREATE VIEW v AS SELECT a FROM (t JOIN u ON t.a = u.a) LEFT JOIN w ON w.a = t.a",
         "SELECT [a] FROM ([t] INNER JOIN [u] ON [t].[a] = [u].[a] ) LEFT OUTER JOIN [w] ON [w].[a] = [t].[a] ",
         "SELECT \"a\" FROM (\"t\" INNER JOIN \"u\" ON \"t\".\"a\" = \"u\".\"a\") LEFT OUTER JOIN \"w\" ON \"w\".\"a\" = "
         "\"t\".\"a\""},
        {"a derived table with its column names", MSSQL,
         "CREATE VIEW v AS SELECT d.x, d.n FROM (SELECT a, COUNT(*) FROM t GROUP BY a) AS d (x, n)",
         "SELECT [d].[x],[d].[n] FROM (SELECT [a] as [x],COUNT(*) as [n] FROM [t] GROUP BY [a]) as [d]",
         "SELECT \"d\".\"x\",\"d\".\"n\" FROM (SELECT \"a\" as \"x\",COUNT(*) as \"n\" FROM \"t\" GROUP BY \"a\") as \"d\""},
        {"WHERE with AND, OR, NOT and parentheses, GROUP BY, HAVING", MSSQL,
         "CREATE VIEW v AS SELECT a, SUM(b) AS s FROM t WHERE a > 1 AND (b < 2 OR NOT c = 3) GROUP BY a HAVING SUM(b) > "
         "10 ORDER BY s",
         "SELECT TOP 100 PERCENT [a],SUM([b]) as [s] FROM [t] WHERE [a] > 1  AND ([b] < 2  OR NOT [c] = 3  )  GROUP BY "
         "[a] HAVING SUM([b]) > 10  ORDER BY [s]",
         "SELECT \"a\",SUM(\"b\") as \"s\" FROM \"t\" WHERE \"a\" > 1 AND (\"b\" < 2 OR NOT \"c\" = 3) GROUP BY \"a\" "
         "HAVING SUM(\"b\") > 10 ORDER BY \"s\""},
        {"HAVING without GROUP BY", MSSQL, "CREATE VIEW v AS SELECT COUNT(*) AS n FROM t WHERE a = 1 HAVING COUNT(*) > 0",
         "SELECT COUNT(*) as [n] FROM [t] WHERE [a] = 1  HAVING COUNT(*) > 0 ",
         "SELECT COUNT(*) as \"n\" FROM \"t\" WHERE \"a\" = 1 HAVING COUNT(*) > 0"},
        {"UNION ALL and UNION, ordered, each part named after the first", MSSQL,
         "CREATE VIEW v AS SELECT a FROM t WHERE a = 1 UNION ALL SELECT b FROM u GROUP BY b UNION SELECT 3 ORDER BY 1",
         "SELECT TOP 100 PERCENT [a] FROM [t] WHERE [a] = 1  UNION ALL  SELECT [b] as [a] FROM [u] GROUP BY [b] UNION  "
         "SELECT 3 as [a]   ORDER BY 1",
         "SELECT \"a\" FROM \"t\" WHERE \"a\" = 1 UNION ALL  SELECT \"b\" as \"a\" FROM \"u\" GROUP BY \"b\" UNION  "
         "SELECT 3 as \"a\"   ORDER BY 1"},
        {"literals", MSSQL,
         "CREATE VIEW v AS SELECT 1 AS i, -2.5 AS d, 1e3 AS f, 'it''s' AS s, N'ünï' AS n, NULL AS z, CURRENT_TIMESTAMP AS ts",
         "SELECT 1 as [i],- 2.5 as [d],1e3 as [f],N'it''s' as [s],N'ünï' as [n],NULL as [z],CURRENT_TIMESTAMP as [ts]",
         "SELECT 1 as \"i\",- 2.5 as \"d\",1e3 as \"f\",'it''s' as \"s\",'ünï' as \"n\",NULL as \"z\",CURRENT TIMESTAMP as "
         "\"ts\""},
        {"joins of texts: DB2's ||, T-SQL's + beside a text; + of two columns adds", DB2,
         "CREATE VIEW v AS SELECT 'a' || b || c AS j FROM t", "SELECT N'a' + [B]  + [C]  as [J] FROM [T]",
         "SELECT 'a' || \"B\" || \"C\" as \"J\" FROM \"T\""},
        {"T-SQL's + joins texts beside a string constant", MSSQL,
         "CREATE VIEW v AS SELECT b + 'x' + c AS j, b + c AS s FROM t", "SELECT [b] + N'x'  + [c]  as [j],[b] + [c]  as [s] FROM [t]",
         "SELECT \"b\" || 'x' || \"c\" as \"j\",\"b\" + \"c\" as \"s\" FROM \"t\""},
        {"DB2's typed literals and special registers", DB2,
         "CREATE VIEW v AS SELECT DATE '2005-12-31' AS d, TIMESTAMP '2005-12-31 10:30:00' AS ts, CURRENT DATE AS c FROM t",
         "SELECT '2005-12-31' as [D],'2005-12-31 10:30:00' as [TS],CAST(GETDATE() AS DATE) as [C] FROM [T]",
         "SELECT '2005-12-31' as \"D\",'2005-12-31 10:30:00' as \"TS\",CURRENT_DATE as \"C\" FROM \"T\""},
        {"CASE both forms", MSSQL,
         "CREATE VIEW v AS SELECT CASE WHEN a > 1 THEN 'big' WHEN a = 1 THEN 'one' ELSE 'small' END AS s, CASE a WHEN 1 "
         "THEN 'x' END AS w FROM t",
         "SELECT CASE WHEN [a] > 1  THEN N'big' WHEN [a] = 1  THEN N'one' ELSE N'small' END as [s],CASE [a] WHEN 1 THEN "
         "N'x' END as [w] FROM [t]",
         "SELECT CASE WHEN \"a\" > 1 THEN 'big' WHEN \"a\" = 1 THEN 'one' ELSE 'small' END as \"s\",CASE \"a\" WHEN 1 THEN "
         "'x' END as \"w\" FROM \"t\""},
        {"IN, BETWEEN, LIKE ... ESCAPE, IS [NOT] NULL and their NOT", MSSQL,
         "CREATE VIEW v AS SELECT a FROM t WHERE a IN (1, 2) AND b NOT IN (3) AND c BETWEEN 1 AND 5 AND d NOT BETWEEN 2 "
         "AND 3 AND e LIKE 'x!%' ESCAPE '!' AND f NOT LIKE 'y%' AND g IS NULL AND h IS NOT NULL AND i != 1",
         "SELECT [a] FROM [t] WHERE [a] IN (1, 2) AND NOT ([b] IN (3))  AND [c] BETWEEN 1 AND 5  AND NOT ([d] BETWEEN 2 "
         "AND 3)  AND [e] LIKE N'x!%' ESCAPE N'!'   AND [f] NOT LIKE N'y%'   AND [g] IS NULL  AND [h] IS NOT NULL  AND "
         "[i] <> 1  ",
         "SELECT \"a\" FROM \"t\" WHERE \"a\" IN (1, 2) AND NOT (\"b\" IN (3)) AND \"c\" BETWEEN 1 AND 5 AND NOT (\"d\" "
         "BETWEEN 2 AND 3) AND \"e\" LIKE 'x!%' ESCAPE '!' AND \"f\" NOT LIKE 'y%' AND \"g\" IS NULL AND \"h\" IS NOT "
         "NULL AND \"i\" <> 1"},
        {"sub-queries in the select list and WHERE, EXISTS, IN, ALL", MSSQL,
         "CREATE VIEW v AS SELECT a, (SELECT MAX(b) FROM u WHERE u.a = t.a) AS m FROM t WHERE EXISTS (SELECT 1 FROM w) "
         "AND a IN (SELECT a FROM x) AND a NOT IN (SELECT a FROM y) AND a > ALL (SELECT a FROM z)",
         "SELECT [a],(SELECT MAX([b]) FROM [u] WHERE [u].[a] = [t].[a] ) as [m] FROM [t] WHERE EXISTS (SELECT 1 FROM [w]) "
         "AND [a] IN (SELECT [a] FROM [x])  AND [a] NOT IN (SELECT [a] FROM [y])  AND [a] > ALL (SELECT [a] FROM [z])  ",
         "SELECT \"a\",(SELECT MAX(\"b\") FROM \"u\" WHERE \"u\".\"a\" = \"t\".\"a\") as \"m\" FROM \"t\" WHERE EXISTS "
         "(SELECT 1 FROM \"w\") AND \"a\" IN (SELECT \"a\" FROM \"x\") AND \"a\" NOT IN (SELECT \"a\" FROM \"y\") AND "
         "\"a\" > ALL (SELECT \"a\" FROM \"z\")"},
        {"CAST, CONVERT without a style, calls, COUNT(DISTINCT)", MSSQL,
         "CREATE VIEW v AS SELECT CAST(a AS VARCHAR(10)) AS c, CONVERT(DECIMAL(10,2), b) AS d, UPPER(LTRIM(e)) AS u, "
         "COUNT(DISTINCT f) AS n, LEFT(g, 2) AS l FROM t",
         "SELECT CAST([a] AS VARCHAR(10)) as [c],CAST([b] AS DECIMAL(10,2)) as [d],UPPER(LTRIM([e])) as [u],COUNT(DISTINCT "
         "[f]) as [n],LEFT([g],2) as [l] FROM [t]",
         "SELECT CAST(\"a\" AS VARCHAR(10)) as \"c\",CAST(\"b\" AS DECIMAL(10,2)) as \"d\",UPPER(LTRIM(\"e\")) as \"u\","
         "COUNT(DISTINCT \"f\") as \"n\",SUBSTRING(\"g\", 1, 2, CODEUNITS16) as \"l\" FROM \"t\""},
        {"awkward names in brackets", MSSQL,
         "CREATE VIEW [my view] AS SELECT [a b], [x]]y], [say \"hi\"], [ñame] AS [é ü] FROM [my table] AS [t]]]",
         "SELECT [a b],[x]]y],[say \"hi\"],[ñame] as [é ü] FROM [my table] as [t]]]",
         "SELECT \"a b\",\"x]y\",\"say \"\"hi\"\"\",\"ñame\" as \"é ü\" FROM \"my table\" as \"t]\""},
        {"awkward names in double quotes", DB2,
         "CREATE VIEW \"my view\" AS SELECT \"a b\", \"x]y\", \"say \"\"hi\"\"\", \"ñame\" AS \"é ü\" FROM \"my table\" AS "
         "\"t]\"",
         "SELECT [a b],[x]]y],[say \"hi\"],[ñame] as [é ü] FROM [my table] as [t]]]",
         "SELECT \"a b\",\"x]y\",\"say \"\"hi\"\"\",\"ñame\" as \"é ü\" FROM \"my table\" as \"t]\""},
        {"the sample's view as SQLite keeps it", SQLITE,
         "CREATE VIEW order_totals AS\nSELECT o.order_id, c.name AS customer, SUM(l.quantity * l.unit_price) AS "
         "lines_total\nFROM orders o\nJOIN customers c ON c.customer_id = o.customer_id\nJOIN order_lines l ON l.order_id "
         "= o.order_id\nGROUP BY o.order_id, c.name",
         "SELECT [o].[order_id],[c].[name] as [customer],SUM([l].[quantity] * [l].[unit_price] ) as [lines_total] FROM "
         "[orders] as [o] INNER JOIN [customers] as [c] ON [c].[customer_id] = [o].[customer_id]  INNER JOIN "
         "[order_lines] as [l] ON [l].[order_id] = [o].[order_id]  GROUP BY [o].[order_id],[c].[name]",
         "SELECT \"o\".\"order_id\",\"c\".\"name\" as \"customer\",SUM(\"l\".\"quantity\" * \"l\".\"unit_price\") as "
         "\"lines_total\" FROM \"orders\" as \"o\" INNER JOIN \"customers\" as \"c\" ON \"c\".\"customer_id\" = "
         "\"o\".\"customer_id\" INNER JOIN \"order_lines\" as \"l\" ON \"l\".\"order_id\" = \"o\".\"order_id\" GROUP BY "
         "\"o\".\"order_id\",\"c\".\"name\""},
        {"table hints change no row: they go", MSSQL,
         "CREATE VIEW v AS SELECT a FROM t WITH (NOLOCK, INDEX(ix_a)) JOIN u x (NOLOCK) ON x.a = t.a",
         "SELECT [a] FROM [t] INNER JOIN [u] as [x] ON [x].[a] = [t].[a] ",
         "SELECT \"a\" FROM \"t\" INNER JOIN \"u\" as \"x\" ON \"x\".\"a\" = \"t\".\"a\""},
        {"constants and names that read like keywords stay as read", MSSQL,
         "CREATE VIEW v AS SELECT [Yes], [No], COALESCE(flag, 'NO') AS f, 'DESC' AS d, CASE WHEN active = 'YES' THEN 1 "
         "END AS a FROM t WHERE s = 'DESC' ORDER BY [No] DESC",
         "SELECT TOP 100 PERCENT [Yes],[No],COALESCE([flag],N'NO') as [f],N'DESC' as [d],CASE WHEN [active] = N'YES'  "
         "THEN 1 END as [a] FROM [t] WHERE [s] = N'DESC'  ORDER BY [No] DESC",
         "SELECT \"Yes\",\"No\",COALESCE(\"flag\", 'NO') as \"f\",'DESC' as \"d\",CASE WHEN \"active\" = 'YES' THEN 1 "
         "END as \"a\" FROM \"t\" WHERE \"s\" = 'DESC' ORDER BY \"No\" DESC"},
        {"SQLite's comparison as a value is the CASE that gives it", SQLITE,
         "CREATE VIEW v AS SELECT a = b AS same, a IS NULL AS missing FROM t",
         "SELECT CASE WHEN [a] = [b]  THEN 1 WHEN NOT ([a] = [b] ) THEN 0 END as [same],CASE WHEN [a] IS NULL THEN 1 "
         "WHEN NOT ([a] IS NULL) THEN 0 END as [missing] FROM [t]",
         "SELECT CASE WHEN \"a\" = \"b\" THEN 1 WHEN NOT (\"a\" = \"b\") THEN 0 END as \"same\",CASE WHEN \"a\" IS NULL "
         "THEN 1 WHEN NOT (\"a\" IS NULL) THEN 0 END as \"missing\" FROM \"t\""},
        {"T-SQL's functions and types in DB2's words", MSSQL,
         "CREATE VIEW v AS SELECT ISNULL(a, 0) AS a, LEN(b) AS l, GETDATE() AS now, DATEDIFF(dd, d, e) AS days, "
         "DATEDIFF(month, d, e) AS months, DATEADD(m, -1, d) AS prior, CAST(m AS money) AS m, CAST(d AS datetime) AS ts, "
         "CAST(b AS nvarchar(max)) AS n, CONVERT(varchar(8), d, 112) AS ymd, CHARINDEX('x', b) AS p, a % 7 AS r, "
         "CURRENT_TIMESTAMP AS c FROM t",
         "SELECT ISNULL([a],0) as [a],LEN([b]) as [l],GETDATE() as [now],DATEDIFF(DAY,[d],[e]) as [days],"
         "DATEDIFF(MONTH,[d],[e]) as [months],DATEADD(MONTH,- 1,[d]) as [prior],CAST([m] AS MONEY) as [m],CAST([d] AS "
         "DATETIME) as [ts],CAST([b] AS NVARCHAR(max)) as [n],CONVERT(VARCHAR(8),[d],112) as [ymd],CHARINDEX(N'x',[b]) as "
         "[p],[a] % 7  as [r],CURRENT_TIMESTAMP as [c] FROM [t]",
         "SELECT COALESCE(\"a\", 0) as \"a\",CHARACTER_LENGTH(RTRIM(\"b\"), CODEUNITS16) as \"l\",CURRENT TIMESTAMP as "
         "\"now\",(DAYS(\"e\") - DAYS(\"d\")) as \"days\",((YEAR(\"e\") - YEAR(\"d\")) * 12 + MONTH(\"e\") - "
         "MONTH(\"d\")) as \"months\",(\"d\" + (- 1) MONTHS) as \"prior\",CAST(\"m\" AS DECIMAL(19,4)) as \"m\","
         "CAST(\"d\" AS TIMESTAMP) as \"ts\",CAST(\"b\" AS DBCLOB) as \"n\",VARCHAR_FORMAT(\"d\", 'YYYYMMDD') as "
         "\"ymd\",LOCATE('x', \"b\", 1, CODEUNITS16) as \"p\",MOD(\"a\", 7) as \"r\",CURRENT TIMESTAMP as \"c\" FROM "
         "\"t\""},
        {"DB2's functions, registers and durations in T-SQL's words", DB2,
         "CREATE VIEW v AS SELECT VALUE(a, 0) AS a, SUBSTR(b, 2, 3) AS s, LOCATE('x', b) AS p, CURRENT DATE AS today, "
         "CURRENT TIMESTAMP AS now, d + 3 DAYS AS later, d - 1 MONTH AS earlier, CAST(b AS VARCHAR(10)) AS v FROM t "
         "ORDER BY a FETCH FIRST 2 ROWS ONLY",
         "SELECT  TOP 2 COALESCE([A], 0) as [A],SUBSTRING([B], 2, 3) as [S],CHARINDEX(N'x', [B]) as [P],"
         "CAST(GETDATE() AS DATE) as [TODAY],SYSDATETIME() as [NOW],DATEADD(DAY,3,[D]) as [LATER],"
         "DATEADD(MONTH,- (1),[D]) as [EARLIER],CAST([B] AS NVARCHAR(10)) as [V] FROM [T] ORDER BY CASE WHEN [A] IS NULL "
         "THEN 1 ELSE 0 END,[A]",
         "SELECT VALUE(\"A\",0) as \"A\",SUBSTR(\"B\",2,3) as \"S\",LOCATE('x',\"B\") as \"P\",CURRENT_DATE as "
         "\"TODAY\",CURRENT_TIMESTAMP as \"NOW\",(\"D\" + (3) DAYS) as \"LATER\",(\"D\" + (- (1)) MONTHS) as "
         "\"EARLIER\",CAST(\"B\" AS VARCHAR(10)) as \"V\" FROM \"T\" ORDER BY \"A\" FETCH FIRST 2 ROWS ONLY"},
        {"a delimited function name is quoted where its product writes it", MSSQL,
         "CREATE VIEW v AS SELECT dbo.[f); DROP TABLE x; --](c) AS c FROM t",
         "SELECT [dbo].[f); DROP TABLE x; --]([c]) as [c] FROM [t]", nullptr},
        {"comments of both forms, view options, WITH CHECK OPTION", MSSQL,
         "/* head */ CREATE VIEW v -- name\r\nWITH SCHEMABINDING AS SELECT a /* a /* nested */ */ FROM dbo.t -- [x\r\n"
         "WITH CHECK OPTION;",
         "SELECT [a] FROM [t]", "SELECT \"a\" FROM \"t\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Without SetDatabaseInfo there are no destination names to map to, so names are written
        // as they were read.
        CZxQueryInfo view;
        // A throw here is not caught: it ends the test at this row, and the rows after it are not
        // tried.
        CZxViewReader::Read(c.syntax, CString::FromUtf8(c.pszDefinition), view);
        // For a SQL Server definition this is its own product, so the row also shows what a
        // rewrite changes in form: -2.5 comes back as - 2.5, != as <>, and b NOT IN (3) as NOT
        // ([b] IN (3)).
        EXPECT_EQ(Render(CZxMSSQLViewDialect::Get(), view), c.pszMssql);
        if (c.pszDb2 != nullptr)
        {
            EXPECT_EQ(Render(CZxDB2ViewDialect::Get(), view), c.pszDb2);
        }
    }
}

// The lists beside the trees: sources (with their IDs where the view's database has them),
// column references, output columns with their expressions, nested queries, union parts, the
// check option and the definition kept whole.
TEST(CZxViewReaderTest, FillsTheViewsListsBesideItsTrees)
{
    const CString strDefinition =
        u"CREATE VIEW v (id, total)\r\nAS SELECT o.id, SUM(o.amount + 1) FROM dbo.orders o WHERE o.id IN (SELECT "
        u"order_id FROM lines) GROUP BY o.id UNION ALL SELECT id, 0 FROM archive WITH CHECK OPTION";
    CZxQueryInfo view;
    CZxViewReader::Read(CZxViewSyntax::MSSQL, strDefinition, view);

    // The CRLF after the column list comes back as a single blank. Head, schema, alias and check
    // option all stay in this text, while the list of sources below drops dbo.
    EXPECT_EQ(view.GetQueryText().ToUtf8(),
              "CREATE VIEW v (id, total) AS SELECT o.id, SUM(o.amount + 1) FROM dbo.orders o WHERE o.id IN (SELECT "
              "order_id FROM lines) GROUP BY o.id UNION ALL SELECT id, 0 FROM archive WITH CHECK OPTION");
    // Sources are gathered from the whole view: orders from its own FROM, lines from the IN's
    // query and archive from the union's part. No database was set, so the IDs after the = are
    // empty. The names are sorted so that the check does not depend on the order the list gives
    // them in.
    std::vector<std::string> sources;
    for (const auto& [strName, strID] : view.GetSources())
        sources.push_back(strName.ToUtf8() + "=" + strID.ToUtf8());
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources, (std::vector<std::string>{"archive=", "lines=", "orders="}));
    // Left unsorted, so the order of first use counts. o.id stands in the select list, WHERE and
    // GROUP BY but is listed once. The order_id of the IN's query and the id of the union's part
    // are not in this list.
    std::vector<std::string> refs;
    for (const auto& [strKey, pRef] : view.GetFieldRefs())
        refs.push_back(pRef->GetTable().ToUtf8() + "." + pRef->GetColumn().ToUtf8());
    EXPECT_EQ(refs, (std::vector<std::string>{"o.id", "o.amount"}));
    std::vector<std::string> columns;
    for (const auto& [strName, pColumn] : view.GetColumns())
    {
        // Columns named by the head are held as aliases: the name comes from the column list and
        // the text from the definition as written, so total carries SUM(o.amount + 1). The cast
        // gives null for another kind of column, hence the ASSERT before it is used.
        const auto* pAlias = dynamic_cast<const CZxAliasInfo*>(pColumn);
        ASSERT_NE(pAlias, nullptr);
        columns.push_back(pAlias->GetSrcName().ToUtf8() + ": " + pAlias->GetExpressionText().ToUtf8());
        EXPECT_NE(pAlias->GetExpression(), nullptr);
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"id: o.id", "total: SUM(o.amount + 1)"}));
    // The IN's query and the union's part, each walked by the views' order.
    ASSERT_EQ(view.GetNestedItems().GetCount(), 2);
    // Head and tail follow the text: the IN's query stands in WHERE, ahead of the UNION ALL.
    EXPECT_EQ(view.GetNestedItems().GetHead()->GetKind(), SelectItem::KIND_SUBQUERY);
    EXPECT_EQ(view.GetNestedItems().GetTail()->GetKind(), SelectItem::KIND_UNION);
    const auto* pInQuery = dynamic_cast<const SelectItemSubQuery*>(view.GetNestedItems().GetHead());
    ASSERT_NE(pInQuery, nullptr);
    // The one reference is order_id, which the outer query's list above leaves out.
    EXPECT_EQ(pInQuery->GetQueryInfo()->GetFieldRefs().GetCount(), 1);
    ASSERT_EQ(view.GetUnions().GetCount(), 1);
    EXPECT_EQ(view.GetUnions().GetHead()->GetText().ToUtf8(), "UNION ALL");
    // These counts cover the first SELECT alone: two columns, orders, and o.id to group by. The
    // FROM list stays at 1 although archive is among the sources, because the second SELECT
    // belongs to the union entry.
    EXPECT_EQ(view.GetSelectList().GetCount(), 2);
    EXPECT_EQ(view.GetFromList().GetCount(), 1);
    EXPECT_EQ(view.GetGroupByList().GetCount(), 1);
    EXPECT_NE(view.GetWhere(), nullptr);
    // WITH CHECK OPTION follows the second SELECT, yet it is recorded on the view itself.
    EXPECT_EQ(view.GetQueryOption(), 1);
    EXPECT_EQ(view.HasTop(), 0);
}

// A view read into a database whose destination names differ from the source's: its sources get
// their IDs, and the renderer writes every table and column under its destination name.
TEST(CZxViewReaderTest, ReadViewIsWrittenUnderTheDestinationsNames)
{
    CTestDatabaseInfo database;
    auto* pCustomers = new CTestTableInfo();
    pCustomers->SetSrcName(u"Customers");
    pCustomers->SetName(u"customers");
    // Each field has two names: the source's, by which the definition refers to it, and the
    // destination's, which differs in case and, for CustomerID, by an underscore.
    for (const auto& [pszSrc, pszName] : {std::pair{u"CustomerID", u"customer_id"}, {u"Name", u"name"}, {u"City", u"city"}})
        CTestTableBuilder::AddField(*pCustomers, pszSrc)->SetName(pszName);
    database.AddTable(pCustomers);
    CZxQueryInfo view;
    // Set before Read, so that the sources can be matched with tables; without a database their
    // IDs stay empty, as in the test above.
    view.SetDatabaseInfo(&database);
    // The table is listed twice and its columns are named in three ways: through the alias c,
    // bare, and through the table's own name. The alias stays c, while City becomes city and the
    // qualifier Customers becomes customers.
    CZxViewReader::Read(CZxViewSyntax::MSSQL,
                        u"CREATE VIEW v AS SELECT c.Name, City, Customers.CustomerID FROM dbo.Customers AS c, "
                        u"[Customers] WHERE c.CustomerID > 1",
                        view);
    // The key is the source's name without its schema, so dbo.Customers and [Customers] are both
    // this entry.
    CString strID;
    ASSERT_TRUE(view.GetSources().Lookup(u"Customers", strID));
    EXPECT_EQ(strID, pCustomers->GetID());
    const CRendered rendered = RenderBoth(view);
    EXPECT_EQ(rendered.strDb2, "SELECT \"c\".\"name\",\"city\",\"customers\".\"customer_id\" FROM \"customers\" as \"c\","
                               "\"customers\" WHERE \"c\".\"customer_id\" > 1");
    EXPECT_EQ(rendered.strMssql, "SELECT [c].[name],[city],[customers].[customer_id] FROM [customers] as [c],[customers] "
                                 "WHERE [c].[customer_id] > 1 ");
}

// Each construct the model cannot hold -> the error naming it, and the view left as it was.
TEST(CZxViewReaderTest, ConstructsTheModelCannotHoldStopTheReaderAndLeaveTheViewEmpty)
{
    // The place of a word decides, not the word alone: WITH after AS opens a table expression and
    // is refused, while the first test reads view options and table hints that begin with WITH
    // too. A schema can be dropped, but other.dbo.t cannot lose its database as well, since a bare
    // [t] would be looked for in the view's own database.
    const struct
    {
        const CZxViewSyntax& syntax;
        const char* pszDefinition;
        // Compared in full, and also looked for inside what(). Characters count from 1: the quote
        // that opens 'abc is the 25th of its definition. The position is that of the first word
        // that does not fit, which can come after the odd one: GARBAGE passes as an alias of t, so
        // the error names MORE, at 42.
        const char* pszConstruct;
        // UNSUPPORTED marks a construct the reader recognises and turns down. UNREADABLE marks
        // text it cannot follow by the row's syntax, such as [a] in a DB2 definition, where
        // brackets do not quote a name.
        CZxViewReadError::ErrorNumber nNumber;
    } cases[] = {
        {MSSQL, "CREATE VIEW v AS WITH c AS (SELECT 1 AS a) SELECT a FROM c", "a common table expression (WITH ... AS)",
         CZxViewReadError::UNSUPPORTED},
        {DB2, "CREATE VIEW v AS WITH c (a) AS (VALUES 1) SELECT a FROM c", "a common table expression (WITH ... AS)",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t CROSS APPLY f(t.a)", "APPLY", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t OUTER APPLY (SELECT 1 AS b) x", "APPLY", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT ROW_NUMBER() OVER (ORDER BY a) AS r FROM t", "a window function (OVER)",
         CZxViewReadError::UNSUPPORTED},
        {DB2, "CREATE VIEW v AS SELECT SUM(a) OVER () AS r FROM t", "a window function (OVER)",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT * FROM t PIVOT (SUM(a) FOR b IN ([1])) p", "PIVOT", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT * FROM t AS x UNPIVOT (a FOR b IN (c, d)) p", "PIVOT",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t FOR XML AUTO", "FOR XML", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t FOR JSON PATH", "FOR JSON", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM other.dbo.t", "a name in another database", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM [srv].[other].[dbo].[t]", "a name in another database",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT other.dbo.t.a FROM t", "a name in another database",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT TOP 2 a FROM t UNION SELECT b FROM u", "a row limit on a UNION",
         CZxViewReadError::UNSUPPORTED},
        // Whatever a delimited name holds, a type must be one of the product's types.
        {MSSQL, "CREATE VIEW v AS SELECT CAST(a AS [int); DROP TABLE x; --]) AS c FROM t",
         "the type int); DROP TABLE x; --", CZxViewReadError::UNSUPPORTED},
        {SQLITE, "CREATE VIEW v AS SELECT CAST(a AS NUMERIC) AS c FROM t", "the type NUMERIC",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT doc.value('(/a)[1]', 'int') AS v FROM t", "an XML method",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT t.doc.exist('/a') AS v FROM t", "an XML method", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT doc.query('/a').value('.', 'int') AS v FROM t", "an XML method",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT geo.STAsText() AS t FROM places", "a method of a CLR type",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT p.node.GetLevel() AS l FROM places p", "a method of a CLR type",
         CZxViewReadError::UNSUPPORTED},
        {DB2, "CREATE VIEW v AS SELECT d + 5 MICROSECONDS AS e FROM t", "a duration in microseconds",
         CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v (a) AS SELECT * FROM t", "a column list over *", CZxViewReadError::UNSUPPORTED},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM WHERE", "\"WHERE\" where a name was expected, at character 32",
         CZxViewReadError::UNREADABLE},
        {MSSQL, "CREATE VIEW v AS SELECT 'abc", "a string left open at character 25", CZxViewReadError::UNREADABLE},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t /* open", "a comment left open at character 34",
         CZxViewReadError::UNREADABLE},
        {DB2, "CREATE VIEW v AS SELECT [a] FROM t", "an unexpected character at character 25",
         CZxViewReadError::UNREADABLE},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t GARBAGE MORE", "\"MORE\" where the end of the definition was expected, "
                                                             "at character 42", CZxViewReadError::UNREADABLE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszDefinition);
        CZxQueryInfo view;
        try
        {
            CZxViewReader::Read(c.syntax, CString::FromUtf8(c.pszDefinition), view);
            // Records the failure without throwing, so the checks after the catch still run for
            // this row and the loop goes on to the next.
            ADD_FAILURE() << "read without an error";
        }
        catch (const CZxViewReadError& error)
        {
            EXPECT_EQ(error.GetConstruct().ToUtf8(), c.pszConstruct);
            EXPECT_EQ(error.GetErrNumber(), c.nNumber);
            EXPECT_EQ(error.GetErrorClass(), CZxException::ErrorClass::Other);
            EXPECT_NE(std::string(error.what()).find(c.pszConstruct), std::string::npos) << error.what();
        }
        // Several rows fail only after part of the view has been read: in SELECT a FROM t FOR XML
        // AUTO both a and t come before the construct. The lists and the text must be empty even
        // then, so that a caller who catches the error does not find half a view.
        EXPECT_TRUE(view.GetSelectList().IsEmpty());
        EXPECT_TRUE(view.GetSources().IsEmpty());
        EXPECT_TRUE(view.GetFieldRefs().IsEmpty());
        EXPECT_TRUE(view.GetQueryText().IsEmpty());
    }
}
// What a destination has no exact equivalent for stops its renderer, naming the construct, so
// that the view is left out rather than written to answer otherwise; the source's own product
// writes the same view.
TEST(CZxViewReaderTest, ConstructsWithoutAnEquivalentStopTheRendererOfTheOtherProduct)
{
    // A word both products know does not prove the same answer. In a pattern DB2 takes [0-9] as
    // five plain characters, SQL Server as any one digit. SQL Server's time holds fractions of a
    // second and DB2's does not. SQLite's UPPER changes only ASCII letters by default, and its
    // MAX(a, b) compares two values within a row, where SQL Server's MAX is an aggregate over one.
    const struct
    {
        const CZxViewSyntax& syntax;
        const char* pszDefinition;
        // DATETIME read from SQLite has a row for each value, since both renderers refuse it.
        bool bDb2;   // the renderer that refuses: DB2's, else SQL Server's
        // A refusal can hang on one argument. DATEDIFF is written by DAY and MONTH in the first
        // test and refused by WEEK here. Style 112 gives 8 characters, so varchar(8) is written
        // there, while char(10) would pad 20240105 with two blanks and varchar(6) would cut it to
        // 202401.
        const char* pszConstruct;
    } cases[] = {
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t WHERE name LIKE '%[0-9]%'", true, "a LIKE pattern with [...]"},
        {MSSQL, "CREATE VIEW v AS SELECT a FROM t WHERE name LIKE b", true, "a LIKE pattern that is not a constant"},
        {MSSQL, "CREATE VIEW v AS SELECT dbo.[f); DROP TABLE x; --](c) AS c FROM t", true,
         "the function dbo.f); DROP TABLE x; --"},
        {MSSQL, "CREATE VIEW v AS SELECT PATINDEX('%a%', name) AS p FROM t", true, "the function PATINDEX"},
        {MSSQL, "CREATE VIEW v AS SELECT CONVERT(varchar(30), d, 100) AS c FROM t", true, "CONVERT with the style 100"},
        // A style's text padded or cut by its type is not VARCHAR_FORMAT's.
        {MSSQL, "CREATE VIEW v AS SELECT CONVERT(char(10), d, 112) AS c FROM t", true, "CONVERT with the style 112"},
        {MSSQL, "CREATE VIEW v AS SELECT CONVERT(varchar(6), d, 112) AS c FROM t", true, "CONVERT with the style 112"},
        {MSSQL, "CREATE VIEW v AS SELECT DATEDIFF(week, d, e) AS w FROM t", true, "the function DATEDIFF by WEEK"},
        {MSSQL, "CREATE VIEW v AS SELECT CAST(a AS sql_variant) AS s FROM t", true, "the type SQL_VARIANT"},
        {MSSQL, "CREATE VIEW v AS SELECT CAST(a AS time) AS s FROM t", true, "the type TIME"},
        {MSSQL, "CREATE VIEW v AS SELECT CURRENT_USER AS u FROM t", true, "the special register CURRENT_USER"},
        {DB2, "CREATE VIEW v AS SELECT LENGTH(a) AS l FROM t", false, "the function LENGTH"},
        {DB2, "CREATE VIEW v AS SELECT a FROM t WHERE a LIKE b", false, "a LIKE pattern that is not a constant"},
        {DB2, "CREATE VIEW v AS SELECT CAST(a AS XML) AS x FROM t", false, "the type XML"},
        {SQLITE, "CREATE VIEW v AS SELECT DATETIME(placed) AS p FROM t", false, "the function DATETIME"},
        {SQLITE, "CREATE VIEW v AS SELECT DATETIME(placed) AS p FROM t", true, "the function DATETIME"},
        {SQLITE, "CREATE VIEW v AS SELECT UPPER(name) AS n FROM t", true, "the function UPPER"},
        {SQLITE, "CREATE VIEW v AS SELECT MAX(a, b) AS m FROM t", false, "the function MAX"},
        {SQLITE, "CREATE VIEW v AS SELECT CURRENT_DATE AS d FROM t", false, "the special register CURRENT_DATE"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszDefinition);
        CZxQueryInfo view;
        // Kept outside the try: the reader throws the same class, and a failure to read could
        // otherwise be taken for the renderer's refusal.
        CZxViewReader::Read(c.syntax, CString::FromUtf8(c.pszDefinition), view);
        // The cast gives both branches of the conditional one type, the base class; the two
        // dialect classes are different types, and without it the expression would not compile.
        const CZxViewDialect& refusing =
            c.bDb2 ? static_cast<const CZxViewDialect&>(CZxDB2ViewDialect::Get()) : CZxMSSQLViewDialect::Get();
        try
        {
            Render(refusing, view);
            ADD_FAILURE() << "written without an error";
        }
        catch (const CZxViewReadError& error)
        {
            EXPECT_EQ(error.GetConstruct().ToUtf8(), c.pszConstruct);
            EXPECT_EQ(error.GetErrNumber(), CZxViewReadError::UNSUPPORTED);
        }
        // The row's product is told by the address of its syntax object. A SQLite row matches
        // neither this test nor the next, since the renderers used here write for SQL Server and
        // DB2.
        if (&c.syntax == &MSSQL)
        {
            // The same view is written after the other renderer has given up on it, which works
            // because Render leaves it untouched. It shows that the model has kept the construct
            // and that the refusal belongs to the other dialect.
            EXPECT_NO_THROW(Render(CZxMSSQLViewDialect::Get(), view));
        }
        if (&c.syntax == &DB2)
        {
            EXPECT_NO_THROW(Render(CZxDB2ViewDialect::Get(), view));
        }
    }
}

// A DB2 pattern's [ is itself: SQL Server reads it so only as the class [[].
TEST(CZxViewReaderTest, ABracketOfAnotherProductsPatternIsWrittenAsItselfForSqlServer)
{
    // Left as it is, [x] would be a class for SQL Server, matching the single letter x: '[x]%'
    // would find 'xyz' and miss '[x]yz'. The class [[] holds just the opening bracket, and the ]
    // and % after it need no change.
    CZxQueryInfo view;
    CZxViewReader::Read(DB2, u"CREATE VIEW v AS SELECT a FROM t WHERE a LIKE '[x]%' ESCAPE '!'", view);
    EXPECT_EQ(Render(CZxMSSQLViewDialect::Get(), view), "SELECT [A] FROM [T] WHERE [A] LIKE N'[[]x]%' ESCAPE N'!' ");
    // For DB2 the pattern comes back unaltered, so the wrapping is the SQL Server renderer's work
    // and not part of the model. ESCAPE '!' is written by both, though the pattern has no ! in it.
    EXPECT_EQ(Render(CZxDB2ViewDialect::Get(), view), "SELECT \"A\" FROM \"T\" WHERE \"A\" LIKE '[x]%' ESCAPE '!'");
}
} // namespace
