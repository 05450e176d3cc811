#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CAdoOdbcConnection.h"
#include "CSqliteDatabase.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "CZxCoreInfo.h"
#include "CZxCorePreview.h"
#include "CZxCoreStatementText.h"
#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2FilterInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLFilterInfo.h"
#include "CZxMessageBox.h"
#include "db2pg/CDB2PostgresTest.h"
#include "kinds/CZxCoreClassFactory.h"
#include "kinds/CZxCoreKindDB2.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// --- the statement rules -------------------------------------------------------------------

struct CPreviewStatementCase
{
    const char16_t* pszText;
    bool bOneStatement;
};

class CZxCorePreviewStatementTest : public testing::TestWithParam<CPreviewStatementCase>
{
};

TEST_P(CZxCorePreviewStatementTest, OneStatementOnlyOutsideLiteralsNamesAndComments)
{
    EXPECT_EQ(CZxCoreStatementText::IsOneStatement(GetParam().pszText) != FALSE, GetParam().bOneStatement)
        << CString(GetParam().pszText).ToUtf8();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CZxCorePreviewStatementTest,
    testing::Values(CPreviewStatementCase{u"SELECT 1; DELETE FROM t", false},
                    CPreviewStatementCase{u"SELECT 1 AS a) T DELETE FROM t --", false},
                    CPreviewStatementCase{u"SELECT (1", false},
                    CPreviewStatementCase{u"SELECT ';'", true},
                    CPreviewStatementCase{u"SELECT * FROM t;", true},
                    CPreviewStatementCase{u"SELECT * FROM t ;  -- done\n", true},
                    CPreviewStatementCase{u"SELECT \"a;b)\", [c(]]d] FROM t -- ; (\n WHERE x = ')'", true},
                    CPreviewStatementCase{u"SELECT 1 /* ; ) */ FROM t", true},
                    CPreviewStatementCase{u"SELECT 'it''s; (' FROM (SELECT 1 AS a) T", true},
                    CPreviewStatementCase{u"SELECT 1;;", false}));

struct CPreviewLimitCase
{
    const char16_t* pszText;
    const char16_t* pszKept;
};

class CZxCorePreviewLimitTest : public testing::TestWithParam<CPreviewLimitCase>
{
};

TEST_P(CZxCorePreviewLimitTest, OnlyATrailingLimitClauseIsLeftOut)
{
    EXPECT_EQ(CZxCoreStatementText::WithoutTrailingLimit(GetParam().pszText), CString(GetParam().pszKept));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CZxCorePreviewLimitTest,
    testing::Values(
        CPreviewLimitCase{u"SELECT * FROM t WHERE credit_limit > 5 limit 10", u"SELECT * FROM t WHERE credit_limit > 5"},
        CPreviewLimitCase{u"SELECT * FROM t LIMIT 10 OFFSET 5", u"SELECT * FROM t"},
        CPreviewLimitCase{u"SELECT * FROM t Limit 10;", u"SELECT * FROM t"},
        CPreviewLimitCase{u"SELECT * FROM t WHERE a = 'unlimited'", u"SELECT * FROM t WHERE a = 'unlimited'"},
        CPreviewLimitCase{u"SELECT * FROM t WHERE a = 'x limit 10'", u"SELECT * FROM t WHERE a = 'x limit 10'"},
        CPreviewLimitCase{u"SELECT * FROM [dbo].[limit 10]", u"SELECT * FROM [dbo].[limit 10]"},
        CPreviewLimitCase{u"SELECT * FROM t WHERE a IN (SELECT b FROM u LIMIT 10)",
                          u"SELECT * FROM t WHERE a IN (SELECT b FROM u LIMIT 10)"},
        CPreviewLimitCase{u"SELECT * FROM t -- limit 10", u"SELECT * FROM t -- limit 10"},
        CPreviewLimitCase{u"SELECT * FROM t WHERE x_limit 10", u"SELECT * FROM t WHERE x_limit 10"}));

TEST(CZxCorePreviewStatementEnd, ATrailingSemicolonAndTheCommentsAfterItAreLeftOut)
{
    EXPECT_EQ(CZxCoreStatementText::WithoutEnd(u"SELECT ';' FROM t ; -- note\n"), CString(u"SELECT ';' FROM t"));
    EXPECT_EQ(CZxCoreStatementText::WithoutEnd(u"SELECT 1 -- note"), CString(u"SELECT 1"));
    EXPECT_EQ(CZxCoreStatementText::WithoutEnd(u"SELECT * FROM [main].[orders] "), CString(u"SELECT * FROM [main].[orders]"));
    EXPECT_EQ(CZxCoreStatementText::WithoutEnd(u"SELECT 'a;' /* c */;"), CString(u"SELECT 'a;'"));
}

// --- the preview on real engines -----------------------------------------------------------

using CPreviewRows = std::vector<std::vector<std::string>>;

// The preview's cells at these columns, row by row, to set beside a direct query's rows.
CPreviewRows PreviewCells(const std::vector<std::vector<CString>>& rows, const std::vector<int>& columns)
{
    CPreviewRows cells;
    for (const auto& row : rows)
    {
        std::vector<std::string>& cell = cells.emplace_back();
        for (int nColumn : columns)
            cell.push_back(nColumn < static_cast<int>(row.size()) ? row[nColumn].ToUtf8() : std::string("<none>"));
    }
    return cells;
}

// Takes the pages a page read delivers on its worker.
class CPreviewPageMailbox
{
public:
    std::function<void(CZxCorePreviewPage)> Deliver()
    {
        return [this](CZxCorePreviewPage page) {
            const std::lock_guard lock(m_lock);
            m_page = std::move(page);
            m_arrived.notify_all();
        };
    }
    CZxCorePreviewPage Wait()
    {
        std::unique_lock lock(m_lock);
        m_arrived.wait(lock, [&] { return m_page.has_value(); });
        CZxCorePreviewPage page = std::move(*m_page);
        m_page.reset();
        return page;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::optional<CZxCorePreviewPage> m_page;
};

// What every kind's preview must do with a statement that would change data: it is refused
// before anything is sent, or the server refuses it, and the table stays as it was. {table}
// and {name} stand for the kind's name of the table and of its text column.
struct CPreviewChangeCase
{
    const char16_t* pszStatement;
    // Whether it reaches the server at all (one statement in the preview's eyes).
    bool bSent;
};

const std::vector<CPreviewChangeCase>& PreviewChangeCases()
{
    static const std::vector<CPreviewChangeCase> cases{
        {u"SELECT 1; DELETE FROM {table}", false},
        {u"SELECT 1 AS a) T DELETE FROM {table} --", false},
        {u"DELETE FROM {table}", true},
        {u"UPDATE {table} SET {name} = 'x'", true},
        {u"INSERT INTO {table} VALUES (4, 'four')", true},
        {u"DROP TABLE {table}", true},
        {u"TRUNCATE TABLE {table}", true},
        // A data-changing common table expression, which some servers run as a query.
        {u"WITH gone AS (DELETE FROM {table} RETURNING *) SELECT * FROM gone", true}};
    return cases;
}

// Runs each change case through fnOpen (the statement and whether it is sent; what the preview
// answered) and compares the table's state (fnState: count, sums, texts) with the one before.
void ExpectEveryChangeRefused(const CString& strTable, const CString& strName,
                              const std::function<BOOL(CZxCorePreview&, const CString&, bool)>& fnOpen,
                              const std::function<CPreviewRows()>& fnState)
{
    const CPreviewRows before = fnState();
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0][0], "3");
    for (const CPreviewChangeCase& change : PreviewChangeCases())
    {
        CString strStatement(change.pszStatement);
        strStatement.Replace(u"{table}", strTable);
        strStatement.Replace(u"{name}", strName);
        CZxCorePreview preview;
        EXPECT_FALSE(fnOpen(preview, strStatement, change.bSent)) << strStatement.ToUtf8();
        EXPECT_FALSE(CZxCoreInfo::GetLastErrorString().IsEmpty());
        EXPECT_FALSE(preview.IsOpen());
        EXPECT_EQ(fnState(), before) << strStatement.ToUtf8();
    }
}

// The rows of the large table: 100 001 of them, row i labelled "row i".
constexpr long kPreviewLargeRows = 100001;

// An opened preview of the large table reads one page, and the last page in one read more,
// with the last row alone on it.
void ExpectLargeTableReadByPages(const std::shared_ptr<CZxCorePreview>& pPreview)
{
    EXPECT_EQ(pPreview->GetRecordCount(), kPreviewLargeRows);
    EXPECT_EQ(pPreview->GetPageReads(), 1);
    ASSERT_EQ(pPreview->GetFirstPage().size(), 100u);
    EXPECT_EQ(pPreview->GetFirstPage()[0][1], CString(u"row 1"));
    EXPECT_EQ(pPreview->GetFirstPage()[99][1], CString(u"row 100"));

    CPreviewPageMailbox mailbox;
    const long nLastPage = (kPreviewLargeRows - 1) / 100 * 100;
    ASSERT_TRUE(CZxCoreInfo::ReadPreviewPage(pPreview, nLastPage, mailbox.Deliver()));
    const CZxCorePreviewPage page = mailbox.Wait();

    EXPECT_FALSE(page.bFailed) << page.strError.ToUtf8();
    EXPECT_EQ(page.nStart, nLastPage);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0][0], CString(u"100001"));
    EXPECT_EQ(page.rows[0][1], CString(u"row 100001"));
    EXPECT_EQ(pPreview->GetPageReads(), 2);
}

// Points the SQL Server family at the SQLite ODBC driver while a test runs.
class CPreviewSqliteDriver
{
public:
    CPreviewSqliteDriver() : m_strSaved(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver())
    {
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(u"SQLite3");
    }
    ~CPreviewSqliteDriver() { CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSaved); }
    CPreviewSqliteDriver(const CPreviewSqliteDriver&) = delete;
    CPreviewSqliteDriver& operator=(const CPreviewSqliteDriver&) = delete;

private:
    CString m_strSaved;
};

// The SQL Server kind over a SQLite file through the engine's own factory: the sample for
// reading, a file of the test's own for what a statement might change and for a large table.
class CZxCorePreviewSqliteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ORVANE_REQUIRE_TOOL(CTestTools::SqliteOdbcMissing());
        ASSERT_NE(ZxCoreInit(CString()), 0);
        m_info.SetSchema(u"main");
    }

    void UseFile(const CString& strPath) { m_info.SetDatabaseName(strPath); }

    BOOL Open(CZxCorePreview& preview, const CString& strTable, const CString& strStatement)
    {
        CZxCoreInfo info(nullptr);
        return info.OpenPreview(preview, &m_info, strTable, m_filter, strStatement, FALSE, nullptr);
    }

    CPreviewSqliteDriver m_driver;
    CZxMSSQLDatabaseConnectionInfo m_info;
    CZxMSSQLFilterInfo m_filter;
};

TEST_F(CZxCorePreviewSqliteTest, TheSampleShowsExactlyTheRowsADirectQueryReturns)
{
    const CString strSample = CString::FromUtf8(ORVANE_SAMPLE_DB_FILE);
    UseFile(strSample);
    CSqliteDatabase direct(strSample);
    CZxCorePreview preview;

    ASSERT_TRUE(Open(preview, u"orders", u"SELECT * FROM [main].[orders] WHERE [total] > 10"))
        << CZxCoreInfo::GetLastErrorString().ToUtf8();

    const auto expected = direct.Query("SELECT order_id, status FROM orders WHERE total > 10 ORDER BY order_id", "");
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(preview.GetRecordCount(), 2);
    EXPECT_EQ(PreviewCells(preview.GetFirstPage(), {0, 4}), expected);
    ASSERT_GE(preview.GetColumnTitles().size(), 5u);
    EXPECT_EQ(preview.GetColumnTitles()[0], CString(u"order_id"));
    EXPECT_EQ(preview.GetColumnTitles()[4], CString(u"status"));
    // A NULL shows as an empty cell.
    ASSERT_TRUE(Open(preview, u"orders", u"SELECT * FROM [main].[orders] WHERE [total] IS NULL"));
    ASSERT_EQ(preview.GetFirstPage().size(), 1u);
    EXPECT_EQ(preview.GetFirstPage()[0][5], CString());
}

TEST_F(CZxCorePreviewSqliteTest, ALimitTypedForThePreviewShowsThatManyRows)
{
    UseFile(CString::FromUtf8(ORVANE_SAMPLE_DB_FILE));
    CZxCorePreview preview;

    ASSERT_TRUE(Open(preview, u"orders", u"SELECT * FROM [main].[orders] LIMIT 2;"))
        << CZxCoreInfo::GetLastErrorString().ToUtf8();

    EXPECT_EQ(preview.GetRecordCount(), 2);
    EXPECT_EQ(preview.GetFirstPage().size(), 2u);
}

TEST_F(CZxCorePreviewSqliteTest, AStatementThatWouldChangeDataIsRefusedOrFailsAndTheTableStaysAsItWas)
{
    CTempFolder folder;
    const CString strFile = folder.PathText("change.sqlite");
    CSqliteDatabase direct(strFile);
    direct.Execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    direct.Execute("INSERT INTO items VALUES (1, 'one'), (2, 'two'), (3, 'three')");
    UseFile(strFile);

    ExpectEveryChangeRefused(
        u"items", u"name",
        [&](CZxCorePreview& preview, const CString& strStatement, bool) { return Open(preview, u"items", strStatement); },
        [&] { return direct.Query("SELECT COUNT(*), SUM(id), group_concat(name, ',') FROM items", ""); });
}

TEST_F(CZxCorePreviewSqliteTest, ALargeTableIsReadOnePageAtATimeAndItsLastRowComesInOneMoreRead)
{
    CTempFolder folder;
    const CString strFile = folder.PathText("large.sqlite");
    {
        CSqliteDatabase direct(strFile);
        direct.Execute("CREATE TABLE large_rows (id INTEGER PRIMARY KEY, label VARCHAR(20) NOT NULL)");
        direct.Execute("INSERT INTO large_rows WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 100001) SELECT i, 'row ' || i FROM n");
    }
    UseFile(strFile);
    auto pPreview = std::make_shared<CZxCorePreview>();

    ASSERT_TRUE(Open(*pPreview, u"large_rows", u"SELECT * FROM [main].[large_rows]"))
        << CZxCoreInfo::GetLastErrorString().ToUtf8();
    ExpectLargeTableReadByPages(pPreview);
}

// The page worker holds the preview: the caller lets go at once, and the worker releases the
// connection when its read is over.
TEST_F(CZxCorePreviewSqliteTest, APreviewLetGoWhileAPageIsReadIsReleasedByTheWorker)
{
    UseFile(CString::FromUtf8(ORVANE_SAMPLE_DB_FILE));
    auto pPreview = std::make_shared<CZxCorePreview>();
    ASSERT_TRUE(Open(*pPreview, u"orders", u"SELECT * FROM [main].[orders]")) << CZxCoreInfo::GetLastErrorString().ToUtf8();
    std::weak_ptr<CZxCorePreview> pWatched = pPreview;
    CPreviewPageMailbox mailbox;

    ASSERT_TRUE(CZxCoreInfo::ReadPreviewPage(std::move(pPreview), 0, mailbox.Deliver()));
    const CZxCorePreviewPage page = mailbox.Wait();

    EXPECT_FALSE(page.bFailed);
    EXPECT_EQ(page.rows.size(), 4u);
    EXPECT_TRUE(pWatched.expired());
}

TEST_F(CZxCorePreviewSqliteTest, APageOfAClosedPreviewFailsWithAMessage)
{
    auto pPreview = std::make_shared<CZxCorePreview>();
    CPreviewPageMailbox mailbox;

    ASSERT_TRUE(CZxCoreInfo::ReadPreviewPage(pPreview, 0, mailbox.Deliver()));
    const CZxCorePreviewPage page = mailbox.Wait();

    EXPECT_TRUE(page.bFailed);
    EXPECT_FALSE(page.strError.IsEmpty());
}

// --- the preview through the DB2 kind --------------------------------------------------------

// The DB2 kind with its connections on the routed Ado connection of the test: the catalog
// from the script, the rows on the PostgreSQL server.
class CPreviewRoutedDB2Kind : public CZxCoreKindDB2
{
public:
    explicit CPreviewRoutedDB2Kind(CZxDB2AdoConnectionFactory fnConnection) : m_fnConnection(std::move(fnConnection)) {}

    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override
    {
        auto pConnection = std::make_unique<CZxDB2DatabaseConnection>(m_fnConnection);
        pConnection->Create(As<CZxDB2DatabaseConnectionInfo>(info));
        return pConnection;
    }

private:
    CZxDB2AdoConnectionFactory m_fnConnection;
};

// The DB2 kind served through the engine's factory for the preview, on a schema of the test's
// own on the PostgreSQL server; what the preview shows is set beside what the server answers
// on a connection of its own.
class CZxCorePreviewDB2Test : public CDB2PostgresTest
{
protected:
    void SetUp() override
    {
        CDB2PostgresTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(ZxCoreInit(CString()), 0);
        g_ClassFactory.RegisterKind(std::make_shared<CPreviewRoutedDB2Kind>(m_fnRoutedConnection));
        m_direct.Open(CString::FromUtf8(CTestTools::PostgresConnection().c_str()));
    }
    void TearDown() override
    {
        g_ClassFactory.RestoreDefaultKinds();
        m_direct.Close();
        CDB2PostgresTest::TearDown();
    }

    // ID INTEGER key, NAME VARCHAR(20), TOTAL DECIMAL(10,2) (may be NULL), as DB2's catalog
    // describes the table.
    static CAdoRows ItemColumns()
    {
        return ColumnRows()
            .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
            .Row({u"NAME", u"VARCHAR", 20, 0, nullptr, u"Y", u"N", 1208})
            .Row({u"TOTAL", u"DECIMAL", 10, 2, nullptr, u"Y", u"N", 0});
    }
    void CreateItems()
    {
        Run(u"CREATE TABLE " + Qualified(u"ITEMS") +
            u" (\"ID\" integer PRIMARY KEY, \"NAME\" varchar(20), \"TOTAL\" numeric(10,2))");
    }

    // Opens the preview of the table as the kind reads it, the table described by the columns
    // and, when keyed, a primary key on ID.
    BOOL Open(CZxCorePreview& preview, const CString& strTable, const CAdoRows& columns, const CString& strStatement,
              bool bKeyed = true)
    {
        ExpectConnect();
        if (bKeyed)
            ExpectTableOpen(strTable, columns, PrimaryKey(u"ID"), PrimaryKeyConstraint());
        else
            ExpectTableOpen(strTable, columns);
        CZxCoreInfo info(nullptr);
        return info.OpenPreview(preview, &m_info, strTable, m_filter, strStatement, FALSE, nullptr);
    }

    // The rows of a query on the server's own connection, each value as text, NULL as "".
    CPreviewRows Direct(const CString& strSql)
    {
        CPreviewRows rows;
        std::unique_ptr<IAdoRecordset> pRows = m_direct.Execute(strSql);
        for (; !pRows->IsEOF(); pRows->MoveNext())
        {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < pRows->GetFieldCount(); ++i)
            {
                const CAdoValue& value = pRows->GetValue(i);
                row.push_back(value.IsNull() ? std::string() : CAdoValue::AsText(value).ToUtf8());
            }
        }
        return rows;
    }

    CZxDB2FilterInfo m_filter;
    CAdoOdbcConnection m_direct;
};

TEST_F(CZxCorePreviewDB2Test, TheRowsShownForAConditionAreExactlyThoseADirectQueryReturns)
{
    CreateItems();
    Run(u"INSERT INTO " + Qualified(u"ITEMS") +
        u" VALUES (4, 'four', 40.5), (1, 'one', 5), (3, 'O''Brien ' || chr(8364), 12.25), (2, 'two', NULL), "
        u"(5, 'five', 10)");
    CZxCorePreview preview;

    ASSERT_TRUE(Open(preview, u"ITEMS", ItemColumns(), u"SELECT * FROM " + Qualified(u"ITEMS") + u" WHERE \"TOTAL\" > 10"))
        << CZxCoreInfo::GetLastErrorString().ToUtf8();

    const CPreviewRows expected =
        Direct(u"SELECT \"ID\", \"NAME\" FROM " + Qualified(u"ITEMS") + u" WHERE \"TOTAL\" > 10 ORDER BY \"ID\"");
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(preview.GetRecordCount(), 2);
    EXPECT_EQ(PreviewCells(preview.GetFirstPage(), {0, 1}), expected);
    ASSERT_EQ(preview.GetColumnTitles().size(), 3u);
    EXPECT_EQ(preview.GetColumnTitles()[0], CString(u"ID"));
    EXPECT_EQ(preview.GetColumnTitles()[2], CString(u"TOTAL"));
    // A NULL shows as an empty cell.
    ASSERT_TRUE(Open(preview, u"ITEMS", ItemColumns(), u"SELECT * FROM " + Qualified(u"ITEMS") + u" WHERE \"TOTAL\" IS NULL;"))
        << CZxCoreInfo::GetLastErrorString().ToUtf8();
    ASSERT_EQ(preview.GetFirstPage().size(), 1u);
    EXPECT_EQ(preview.GetFirstPage()[0][0], CString(u"2"));
    EXPECT_EQ(preview.GetFirstPage()[0][2], CString());
}

TEST_F(CZxCorePreviewDB2Test, ALimitTypedForThePreviewShowsThatManyRows)
{
    CreateItems();
    Run(u"INSERT INTO " + Qualified(u"ITEMS") + u" SELECT g, 'item ' || g, g FROM generate_series(1, 5) AS g");
    CZxCorePreview preview;

    ASSERT_TRUE(Open(preview, u"ITEMS", ItemColumns(), u"SELECT * FROM " + Qualified(u"ITEMS") + u" LIMIT 2"))
        << CZxCoreInfo::GetLastErrorString().ToUtf8();

    EXPECT_EQ(preview.GetRecordCount(), 2);
    EXPECT_EQ(preview.GetFirstPage().size(), 2u);
}

TEST_F(CZxCorePreviewDB2Test, AStatementThatWouldChangeDataIsRefusedOrFailsAndTheTableStaysAsItWas)
{
    CreateItems();
    Run(u"INSERT INTO " + Qualified(u"ITEMS") + u" VALUES (1, 'one', 1), (2, 'two', 2), (3, 'three', 3)");

    ExpectEveryChangeRefused(
        Qualified(u"ITEMS"), u"\"NAME\"",
        [&](CZxCorePreview& preview, const CString& strStatement, bool bSent) {
            if (!bSent)
            {
                CZxCoreInfo info(nullptr);
                return info.OpenPreview(preview, &m_info, u"ITEMS", m_filter, strStatement, FALSE, nullptr);
            }
            return Open(preview, u"ITEMS", ItemColumns(), strStatement);
        },
        [&] {
            return Direct(u"SELECT count(*), sum(\"ID\"), string_agg(\"NAME\", ',' ORDER BY \"ID\") FROM " +
                          Qualified(u"ITEMS"));
        });
}

// Pages of a table with a key follow the key, whatever order the rows are stored in (here a
// random one); those of a table without one follow the order the server gives (here the order
// of insertion, as PostgreSQL scans a table just filled).
class CZxCorePreviewDB2LargeTest : public CZxCorePreviewDB2Test, public testing::WithParamInterface<bool>
{
};

TEST_P(CZxCorePreviewDB2LargeTest, ALargeTableIsReadOnePageAtATimeAndItsLastRowComesInOneMoreRead)
{
    const bool bKeyed = GetParam();
    Run(u"CREATE TABLE " + Qualified(u"LARGE_ROWS") + u" (\"ID\" integer NOT NULL, \"LABEL\" varchar(20) NOT NULL)");
    Run(u"INSERT INTO " + Qualified(u"LARGE_ROWS") + u" SELECT g, 'row ' || g FROM generate_series(1, 100001) AS g" +
        (bKeyed ? u" ORDER BY random()" : u" ORDER BY g"));
    if (bKeyed)
        Run(u"ALTER TABLE " + Qualified(u"LARGE_ROWS") + u" ADD PRIMARY KEY (\"ID\")");
    const CAdoRows columns = ColumnRows()
                                 .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                                 .Row({u"LABEL", u"VARCHAR", 20, 0, nullptr, u"N", u"N", 1208});
    auto pPreview = std::make_shared<CZxCorePreview>();

    ASSERT_TRUE(Open(*pPreview, u"LARGE_ROWS", columns, u"SELECT * FROM " + Qualified(u"LARGE_ROWS"), bKeyed))
        << CZxCoreInfo::GetLastErrorString().ToUtf8();
    ExpectLargeTableReadByPages(pPreview);
}

INSTANTIATE_TEST_SUITE_P(KeyedAndKeyless, CZxCorePreviewDB2LargeTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByKey" : "WithoutKey";
                         });
} // namespace
