#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CSqliteDatabase.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "CZxCoreInfo.h"
#include "CZxCorePreview.h"
#include "CZxCoreStatementText.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLFilterInfo.h"
#include "CZxMessageBox.h"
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

    static std::vector<std::string> FirstColumn(const std::vector<std::vector<CString>>& rows)
    {
        std::vector<std::string> values;
        for (const auto& row : rows)
            values.push_back(row.empty() ? std::string("<none>") : row.front().ToUtf8());
        return values;
    }
    static std::vector<std::string> FirstColumn(const CSqliteDatabase::CRows& rows)
    {
        std::vector<std::string> values;
        for (const auto& row : rows)
            values.push_back(row.front());
        return values;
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
    EXPECT_EQ(FirstColumn(preview.GetFirstPage()), FirstColumn(expected));
    ASSERT_GE(preview.GetColumnTitles().size(), 5u);
    EXPECT_EQ(preview.GetColumnTitles()[0], CString(u"order_id"));
    EXPECT_EQ(preview.GetColumnTitles()[4], CString(u"status"));
    EXPECT_EQ(preview.GetFirstPage()[1][4], CString::FromUtf8(expected[1][1].c_str()));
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
    const auto before = direct.Query("SELECT COUNT(*), SUM(id), group_concat(name, ',') FROM items", "");
    UseFile(strFile);

    for (const char16_t* pszStatement :
         {u"SELECT 1; DELETE FROM items", u"SELECT 1 AS a) T DELETE FROM items --", u"DELETE FROM items",
          u"UPDATE items SET name = 'x'", u"INSERT INTO items VALUES (4, 'four')", u"DROP TABLE items"})
    {
        CZxCorePreview preview;
        EXPECT_FALSE(Open(preview, u"items", pszStatement)) << CString(pszStatement).ToUtf8();
        EXPECT_FALSE(CZxCoreInfo::GetLastErrorString().IsEmpty());
        EXPECT_FALSE(preview.IsOpen());
        EXPECT_EQ(direct.Query("SELECT COUNT(*), SUM(id), group_concat(name, ',') FROM items", ""), before)
            << CString(pszStatement).ToUtf8();
    }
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
    EXPECT_EQ(pPreview->GetRecordCount(), 100001);
    EXPECT_EQ(pPreview->GetPageReads(), 1);
    ASSERT_EQ(pPreview->GetFirstPage().size(), 100u);
    EXPECT_EQ(pPreview->GetFirstPage()[99][1], CString(u"row 100"));

    CPreviewPageMailbox mailbox;
    const long nLastPage = (100001 - 1) / 100 * 100;
    ASSERT_TRUE(CZxCoreInfo::ReadPreviewPage(pPreview, nLastPage, mailbox.Deliver()));
    const CZxCorePreviewPage page = mailbox.Wait();

    EXPECT_FALSE(page.bFailed) << page.strError.ToUtf8();
    EXPECT_EQ(page.nStart, nLastPage);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0][0], CString(u"100001"));
    EXPECT_EQ(page.rows[0][1], CString(u"row 100001"));
    EXPECT_EQ(pPreview->GetPageReads(), 2);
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
} // namespace
