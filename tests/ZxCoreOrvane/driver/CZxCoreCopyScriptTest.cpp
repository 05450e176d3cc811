#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCopyRunRecorder.h"
#include "CCopyTestFamilies.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CFakeConnectionInfo.h"
#include "CFakeDatabase.h"
#include "CFakeKind.h"
#include "CFileSizeLimit.h"
#include "CTempFolder.h"
#include "CTestDatabaseInfo.h"
#include "CTestTools.h"
#include "CZxCoreClassFactory.h"
#include "CZxCoreCopy.h"
#include "CZxDumpDatabaseConnection.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "ZxCoreOrvane.h"

namespace
{
// Whole runs from a fake source into the real script writers: the worked structure, its tables
// in the wrong order, written byte for byte as the expected scripts under tests/data/copy/.
class CZxCoreCopyScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(ZxCoreInit(CString()), 0);
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(DB_MSSQL, m_pServer));
        m_pServer->Database(u"src");
    }
    void TearDown() override { g_ClassFactory.RestoreDefaultKinds(); }

    template <class TInfo>
    std::string Write(CZxDatabaseInfo& target, int bOverwriteDatabase)
    {
        TInfo destination;
        destination.SetDatabaseName(u"shop");
        destination.SetOutputFileName(m_folder.PathText("shop.sql"));
        target.SetOverwriteDatabase(bOverwriteDatabase);
        // The fake source holds none of these tables, so only their structure is written.
        POSITION pos = target.GetTableInfos().GetHeadPosition();
        while (pos != nullptr)
            target.GetTableInfos().GetNext(pos)->SetCopyData(0);
        CZxCoreCopy driver;
        EXPECT_EQ(driver.OperationStart(&m_source, &destination, &target, &m_sourceStructure, m_recorder.Progress(),
                                        m_recorder.Error(), m_recorder.Message()),
                  OR_SUCCESS)
            << m_recorder.Describe();
        return m_folder.ReadBytes("shop.sql");
    }
    std::string Path() const { return m_folder.Path("shop.sql").string(); }

    std::shared_ptr<CFakeServer> m_pServer = std::make_shared<CFakeServer>();
    CFakeConnectionInfo m_source{DB_MSSQL, u"src"};
    CTestDatabaseInfo m_sourceStructure;
    CCopyRunRecorder m_recorder;
    CTempFolder m_folder;
};

TEST_F(CZxCoreCopyScriptTest, SqlServerScriptOfTheWorkedDatabase)
{
    CCopyWorkedExample<CCopyMSSQLFamily> example;
    const std::string strScript = Write<CZxMSSQLDumpDatabaseConnectionInfo>(example.GetDatabase(), 1);
    EXPECT_TRUE(CExpectedScript("copy/shop-mssql.sql", {{"PATH", Path()}}).Matches(strScript));
}

TEST_F(CZxCoreCopyScriptTest, Db2ScriptOfTheWorkedDatabaseRunsInDerby)
{
    CCopyWorkedExample<CCopyDB2Family> example;
    const std::string strScript = Write<CZxDB2DumpDatabaseConnectionInfo>(example.GetDatabase(), 0);
    const CExpectedScript expected("copy/shop-db2.sql", {{"PATH", Path()}});
    EXPECT_TRUE(expected.Matches(strScript));
    ORVANE_REQUIRE_TOOL(CDerbyRunner().GetMissing());
    CDerbyRunner::CResult result;
    ASSERT_TRUE(expected.RunsInDerby(
        {"SELECT COUNT(*) FROM SYS.SYSTABLES WHERE TABLENAME IN ('customer', 'orders')"}, &result));
    ASSERT_EQ(result.queries.size(), 1u);
    ASSERT_EQ(result.queries[0].rows.size(), 1u);
    EXPECT_EQ(result.queries[0].rows[0][0], "2");
}

// A DB2 script names its schema in every statement: it creates the schema whenever the run logs
// that it creates the database, so that a table keyed to itself is made in Derby, which makes no
// schema for it otherwise.
TEST_F(CZxCoreCopyScriptTest, Db2ScriptCreatesItsSchemaForATableKeyedToItself)
{
    using Example = CCopyWorkedExample<CCopyDB2Family>;
    Example example;
    auto* pCategory = new CZxDB2DumpTableInfo();
    pCategory->SetName(u"category");
    example.GetDatabase().AddTable(pCategory);
    CZxDB2DumpFieldInfo* pId = Example::AddField(*pCategory, u"id", CCopyDB2Family::INTEGER, 0, 0, 0);
    CZxDB2DumpFieldInfo* pParent = Example::AddField(*pCategory, u"parent", CCopyDB2Family::INTEGER, 0, 0, 1);
    Example::AddIndex(*pCategory, u"PK", 1, 0, *pId);
    auto* pKey = new CZxDB2DumpForeignKeyInfo();
    pKey->SetName(u"FK_parent");
    pKey->SetRefTableName(pCategory->GetName());
    pKey->SetRefTableID(pCategory->GetID());
    pKey->AddForeignKeyFieldInfo(new CZxDB2DumpForeignKeyFieldInfo(pParent->GetID(), pId->GetID()));
    pCategory->AddForeignKey(pKey);

    const std::string strScript = Write<CZxDB2DumpDatabaseConnectionInfo>(example.GetDatabase(), 0);
    EXPECT_TRUE(m_recorder.HasMessage(u"Creating database 'shop'."));
    EXPECT_LT(strScript.find("CREATE SCHEMA \"shop\";"), strScript.find("CREATE TABLE")) << strScript;
    const CDerbyRunner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    const CDerbyRunner::CResult result =
        runner.RunText(CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(strScript, nLeftOut)) +
                           "INSERT INTO \"shop\".\"category\" (\"id\", \"parent\") VALUES (1, NULL), (2, 1);\n",
                       {"SELECT \"id\", \"parent\" FROM \"shop\".\"category\" ORDER BY \"id\""});
    ASSERT_TRUE(result.DescribeErrors().empty()) << result.strOutput;
    ASSERT_EQ(result.queries.size(), 1u);
    EXPECT_EQ(result.queries[0].rows, (std::vector<std::vector<std::string>>{{"1", "NULL"}, {"2", "1"}}));
}

// The overwrite options on a script destination: the statements are always written, since a
// script cannot ask what exists where it will run.
TEST_F(CZxCoreCopyScriptTest, OverwriteOptionsDecideTheDropStatements)
{
    struct CCase
    {
        int bDatabase;
        int bTable;
        bool bDropDatabase;
        bool bDropTable;
    };
    for (const CCase& c : {CCase{0, 0, false, false}, CCase{0, 1, false, true}, CCase{1, 0, true, false}})
    {
        CCopyWorkedExample<CCopyMSSQLFamily> example;
        example.GetCustomer().SetOverwriteTable(c.bTable);
        const std::string strScript = Write<CZxMSSQLDumpDatabaseConnectionInfo>(example.GetDatabase(), c.bDatabase);
        EXPECT_EQ(strScript.find("DROP DATABASE") != std::string::npos, c.bDropDatabase) << strScript;
        EXPECT_EQ(strScript.find("DROP TABLE") != std::string::npos, c.bDropTable) << strScript;
        EXPECT_NE(strScript.find("CREATE TABLE [customer]"), std::string::npos) << strScript;
    }
}

// The rows of a table are gathered by the script writer; the engine ends them with the table, so
// a disk that fills under them is that table's error, told between its start and its summary,
// and the run's one error: it fails, and its script ends with the last statement that fit.
TEST_F(CZxCoreCopyScriptTest, AFullDiskUnderATablesGatheredRowsIsThatTablesErrorAtOnce)
{
    constexpr int ROWS = 300;
    {
        auto lock = m_pServer->Lock();
        CFakeTable customer;
        customer.strName = u"customer";
        customer.columns = {CFakeColumn{u"id", u"INTEGER"}, CFakeColumn{u"name", u"NVARCHAR", 100}};
        for (int nId = 1; nId <= ROWS; ++nId)
            customer.rows.push_back({CZxVariant(static_cast<long>(nId), DT_NUMBER),
                                     CZxVariant(CString(u"name " + std::u16string(40, u'n')), DT_TEXT)});
        m_pServer->Database(u"src").tables.push_back(customer);
    }
    const auto run = [this] {
        CCopyWorkedExample<CCopyMSSQLFamily> example;
        example.GetDatabase().FindTable(u"orders")->SetCopyData(0);
        // The customer's rows come from the fake source's table of the same names.
        CZxTableInfo* pCustomer = example.GetDatabase().FindTable(u"customer");
        pCustomer->SetSrcName(u"customer");
        POSITION pos = pCustomer->GetFieldInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            CZxFieldInfo* pField = pCustomer->GetFieldInfos().GetNext(pos);
            pField->SetSrcName(pField->GetName());
        }
        CZxMSSQLDumpDatabaseConnectionInfo destination;
        destination.SetDatabaseName(u"shop");
        destination.SetOutputFileName(m_folder.PathText("shop.sql"));
        // A recorder of this run's own, made the active one until it ends.
        CCopyRunRecorder recorder;
        CZxCoreCopy driver;
        const OperationResult nResult =
            driver.OperationStart(&m_source, &destination, &example.GetDatabase(), &m_sourceStructure,
                                  recorder.Progress(), recorder.Error(), recorder.Message());
        return "result " + std::to_string(nResult) + "\n" + recorder.Describe();
    };
    // The whole script first, to learn where the rows start: the limit lets through all before.
    const std::string strWhole = run();
    ASSERT_EQ(strWhole.substr(0, 9), "result 0\n") << strWhole;
    const std::string strFull = m_folder.ReadBytes("shop.sql");
    const std::size_t nRowsStart = strFull.find("INSERT INTO [customer]");
    ASSERT_NE(nRowsStart, std::string::npos) << strFull;
    // All the table's rows fit in one gathering, so nothing is written before the rows end.
    ASSERT_LT(strFull.size() - nRowsStart, CZxDumpDatabaseConnection::FLUSH_BYTES);
    const std::string strReport = CFileSizeLimit::Run(static_cast<off_t>(nRowsStart + 100), run);

    EXPECT_EQ(strReport.substr(0, 9), "result 1\n") << strReport;
    const std::string strError = "-- Error: The file has reached the file size limit (" + Path() + ": File too large)";
    const std::size_t nError = strReport.find(strError);
    ASSERT_NE(nError, std::string::npos) << strReport;
    EXPECT_EQ(strReport.find("-- ", nError + 3), std::string::npos) << "a second error: " << strReport;
    EXPECT_LT(strReport.find("Copying data for table 'customer'."), nError) << strReport;
    // None of the table's rows reached the script, so none is counted.
    EXPECT_GT(strReport.find(" Inserted: 0.\n"), nError) << strReport;
    EXPECT_NE(strReport.find("Process failed."), std::string::npos) << strReport;
    const std::string strScript = m_folder.ReadBytes("shop.sql");
    EXPECT_EQ(strScript, strFull.substr(0, strScript.size()));
    EXPECT_EQ(strScript.find("INSERT INTO"), std::string::npos) << strScript;
    EXPECT_EQ(strScript.find("-- Script"), std::string::npos) << strScript;
}

// Without the database option a script destination logs the creation but writes no statement
// that creates the database.
TEST_F(CZxCoreCopyScriptTest, ScriptWithoutDatabaseOptionCreatesNoDatabase)
{
    CCopyWorkedExample<CCopyMSSQLFamily> example;
    const std::string strScript = Write<CZxMSSQLDumpDatabaseConnectionInfo>(example.GetDatabase(), 0);
    EXPECT_EQ(strScript.find("CREATE DATABASE"), std::string::npos) << strScript;
    EXPECT_TRUE(m_recorder.HasMessage(u"Creating database 'shop'."));
}
} // namespace
