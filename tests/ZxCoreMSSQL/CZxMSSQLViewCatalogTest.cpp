#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAdoValue.h"
#include "CH2Runner.h"
#include "CMSSQLLiveDatabase.h"
#include "CMSSQLScriptedServer.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "CRecordingWarningPort.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLAzureDatabaseConnection.h"
#include "CZxMSSQLAzureQueryInfo.h"
#include "CZxMSSQLInfoFactory.h"
#include "CZxMSSQLQueryInfo.h"
#include "CZxMSSQLTableSet.h"
#include "CZxMSSQLViewDialect.h"
#include "query/CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "CZxViewRenderer.h"

// The views of a SQL Server schema read from the server's catalog, statement by statement
// against the scripted fake, and the sample's view read through SQLite's driver.
namespace
{
std::vector<std::string> ViewNames(const CZxDatabaseInfo& database)
{
    std::vector<std::string> names;
    for (const CZxQueryInfo* pView : database.GetQueryInfos())
        names.push_back(pView->GetName().ToUtf8());
    return names;
}

class CZxMSSQLViewCatalogTest : public CMSSQLScriptedServer
{
protected:
    // Table sales.items with one column, read without its keys and indexes.
    void ScriptItemsTable()
    {
        Script().ExpectTables(u"sales", {u"items"});
        ExpectPlainTableRead(u"items", ColumnsRows().Row({nullptr, u"sales", u"items", u"id", 4, u"int", 10, 4, 0, 10, 0,
                                                          nullptr, nullptr}));
    }

    CRecordingWarningPort m_boxes;
};

// SQL Server 2005 and later: the catalog lists the views and sys.sql_modules gives each whole
// definition by its object id. A view the model cannot hold is left out with one warning; a
// view listed before the view it reads comes after it.
TEST_F(CZxMSSQLViewCatalogTest, ReadsDefinitionsFromSqlModules)
{
    Connect();
    ScriptItemsTable();
    Script()
        .ExpectTables(u"sales", {u"cheap", u"ranked", u"all items"}, u"VIEW")
        .ExpectStatement(u"SELECT definition FROM sys.sql_modules WHERE object_id = OBJECT_ID(N'[sales].[cheap]')",
                         CAdoRows({u"definition"}).Row({u"CREATE VIEW [sales].[cheap]\r\nAS SELECT id FROM [sales].[all items] WHERE id < 10"}))
        .ExpectStatement(u"SELECT definition FROM sys.sql_modules WHERE object_id = OBJECT_ID(N'[sales].[ranked]')",
                         CAdoRows({u"definition"}).Row({u"CREATE VIEW ranked AS SELECT id, RANK() OVER (ORDER BY id) AS r FROM items"}))
        .ExpectStatement(u"SELECT definition FROM sys.sql_modules WHERE object_id = OBJECT_ID(N'[sales].[all items]')",
                         CAdoRows({u"definition"}).Row({u"CREATE VIEW [all items] AS SELECT * FROM items"}));

    CZxDatabaseInfo& database = *m_connection.GetDatabaseInfo(0, FALSE);

    EXPECT_EQ(ViewNames(database), (std::vector<std::string>{"all items", "cheap"}));
    EXPECT_EQ(m_boxes.GetTexts(),
              std::vector<std::string>{"The view \"ranked\" is left out: it holds a window function (OVER), "
                                       "which cannot be converted."});
    CZxQueryInfo& cheap = *database.FindQueryBySrcName(u"cheap");
    EXPECT_NE(dynamic_cast<CZxMSSQLQueryInfo*>(&cheap), nullptr);
    EXPECT_NE(cheap.GetQueryText().Find(u"WHERE id < 10"), -1);
}

// SQL Server 2000 keeps a long definition in several rows of syscomments, read in their order.
TEST_F(CZxMSSQLViewCatalogTest, SqlServer2000JoinsSyscommentsInOrder)
{
    Connect(u"08.00.2039");
    Script().ExpectTables(u"sales", {}).ExpectTables(u"sales", {u"v"}, u"VIEW")
        .ExpectStatement(u"SELECT text FROM syscomments WHERE id = OBJECT_ID(N'[sales].[v]') ORDER BY colid",
                         CAdoRows({u"text"}).Row({u"CREATE VIEW v AS SELECT 1 + "}).Row({u"2 AS three"}));

    CZxDatabaseInfo& database = *m_connection.GetDatabaseInfo(0, FALSE);

    ASSERT_EQ(ViewNames(database), std::vector<std::string>{"v"});
    EXPECT_EQ(database.GetQueryInfos().GetHead()->GetQueryText(), u"CREATE VIEW v AS SELECT 1 + 2 AS three");
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{});
}

// A quick read of the names only reads no view.
TEST_F(CZxMSSQLViewCatalogTest, NamesOnlyReadNoView)
{
    Connect();
    Script().ExpectTables(u"sales", {u"items"});
    EXPECT_EQ(ViewNames(*m_connection.GetDatabaseInfo(0, TRUE)), std::vector<std::string>{});
}

// Each family reads its views into its own view class, which renders it for its own kind.
TEST(CZxMSSQLViewCatalogFamilyTest, EachFamilyReadsViewsIntoItsOwnClass)
{
    CZxMSSQLDatabaseConnection server;
    CZxMSSQLAzureDatabaseConnection azure;
    std::unique_ptr<CZxQueryInfo> pServerView = server.GetInfoFactory().NewQueryInfo();
    std::unique_ptr<CZxQueryInfo> pAzureView = azure.GetInfoFactory().NewQueryInfo();
    EXPECT_EQ(pServerView->GetDBType(), DB_MSSQL);
    EXPECT_NE(dynamic_cast<CZxMSSQLAzureQueryInfo*>(pAzureView.get()), nullptr);
    EXPECT_EQ(pAzureView->GetDBType(), DB_MSSQL_AZURE);
}

// The sample's view, through SQLite's driver: read from sqlite_master, after the tables it
// joins; with a table of it not selected it is left out naming that table.
TEST(CZxMSSQLViewCatalogSampleTest, SampleViewReadThroughSqliteDriver)
{
    CRecordingWarningPort boxes;
    auto pSample = CMSSQLLiveDatabase::Sample();
    ASSERT_NE(pSample, nullptr) << "the build made no sample database";
    auto pConnection = pSample->Connect();
    CZxDatabaseInfo& database = *pConnection->GetDatabaseInfo(0, FALSE);

    ASSERT_EQ(ViewNames(database), std::vector<std::string>{"order_totals"});
    CZxQueryInfo& view = *database.GetQueryInfos().GetHead();
    EXPECT_EQ(view.GetQueryText().Left(24), u"CREATE VIEW order_totals");
    CString strID;
    ASSERT_TRUE(view.GetSources().Lookup(u"orders", strID));
    EXPECT_EQ(strID, database.FindTableBySrcName(u"orders")->GetID());
    EXPECT_EQ(boxes.GetTexts(), std::vector<std::string>{});

    CMapStringToString* pSelected = pConnection->GetDatabaseConnectionInfo()->GetSelectedTables();
    pSelected->SetAt(u"orders", u"");
    pSelected->SetAt(u"order_lines", u"");
    EXPECT_EQ(ViewNames(*pConnection->GetDatabaseInfo(0, FALSE)), std::vector<std::string>{});
    EXPECT_EQ(boxes.GetTexts(),
              std::vector<std::string>{"The view \"order_totals\" is left out: its source \"customers\" is not "
                                       "among the selected tables and views."});
}
// A server reached through the generic road (PostgreSQL here) gives no definition the reader
// knows: its views are left out, each named in the one warning, and its tables are read.
TEST(CZxMSSQLViewCatalogSampleTest, ViewsOfAnotherServerAreLeftOutNamed)
{
    ORVANE_REQUIRE_TOOL(CTestTools::PostgresMissing());
    CRecordingWarningPort boxes;
    auto pDatabase = CMSSQLLiveDatabase::Postgres(u"mssql_views");
    ASSERT_NE(pDatabase, nullptr);
    pDatabase->Execute(u"CREATE TABLE " + pDatabase->Qualified(u"items") + u" (id INT)");
    pDatabase->Execute(u"CREATE VIEW " + pDatabase->Qualified(u"\"big items\"") + u" AS SELECT id FROM " +
                       pDatabase->Qualified(u"items") + u" WHERE id > 1");
    auto pConnection = pDatabase->Connect();

    CZxDatabaseInfo& database = *pConnection->GetDatabaseInfo(0, FALSE);

    ASSERT_NE(database.FindTableBySrcName(u"items"), nullptr);
    EXPECT_EQ(ViewNames(database), std::vector<std::string>{});
    EXPECT_EQ(boxes.GetTexts(), std::vector<std::string>{
                                 "The view \"big items\" is left out: this server does not give its definition."});
}

// SQLite (like DB2) joins a number to a text with ||, turning the number into its digits; SQL
// Server's + would add it. A view read through SQLite's driver and written for SQL Server gives
// SQLite's rows in H2.
TEST(CZxMSSQLViewCatalogSampleTest, NumbersJoinedToTextsInSQLiteStayDigitsInSqlServer)
{
    const std::vector<std::string> tables = {"CREATE TABLE [t] ([id] INTEGER, [name] VARCHAR(20))",
                                             "INSERT INTO [t] VALUES (1, 'Ann'), (23, 'Bob')"};
    const CTempFolder folder;
    auto pSqlite = CMSSQLLiveDatabase::SqliteFile(folder.PathText("views.sqlite"));
    for (const std::string& strStatement : tables)
        pSqlite->Execute(CString::FromUtf8(strStatement.c_str()));
    pSqlite->Execute(u"CREATE VIEW v AS SELECT id || '-' || name AS tag, id || id AS twice, id + id AS sum FROM t");
    std::vector<std::vector<std::string>> expected = {{"tag", "twice", "sum"}};
    for (auto pRows = pSqlite->Direct().Execute(u"SELECT * FROM v"); !pRows->IsEOF(); pRows->MoveNext())
        expected.push_back({CAdoValue::AsText(pRows->GetValue(0)).ToUtf8(), CAdoValue::AsText(pRows->GetValue(1)).ToUtf8(),
                            CAdoValue::AsText(pRows->GetValue(2)).ToUtf8()});
    ASSERT_EQ(expected, (std::vector<std::vector<std::string>>{{"tag", "twice", "sum"}, {"1-Ann", "11", "2"},
                                                               {"23-Bob", "2323", "46"}}));

    auto pConnection = pSqlite->Connect();
    CZxDatabaseInfo& database = *pConnection->GetDatabaseInfo(0, FALSE);
    ASSERT_EQ(ViewNames(database), std::vector<std::string>{"v"});
    CZxQueryInfo forMssql(*database.GetQueryInfos().GetHead(), 0);
    std::vector<std::string> statements = tables;
    statements.push_back("CREATE VIEW [v] AS " + CZxViewRenderer(CZxMSSQLViewDialect::Get()).RenderQuery(forMssql).ToUtf8());

    const CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    const CH2Runner::CResult copied = h2.Run(statements, {"SELECT * FROM [v] ORDER BY 1"});
    ASSERT_EQ(copied.strErrors, "") << statements.back();
    ASSERT_EQ(copied.queries.size(), 1u);
    EXPECT_EQ(copied.queries[0], expected) << statements.back();
}
} // namespace
