#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCopyRunRecorder.h"
#include "CCopyTestFamilies.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CH2Runner.h"
#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeDatabase.h"
#include "fake/CFakeKind.h"
#include "CFileSizeLimit.h"
#include "CTempFolder.h"
#include "CTestDatabaseInfo.h"
#include "CTestTools.h"
#include "kinds/CZxCoreClassFactory.h"
#include "driver/CZxCoreCopy.h"
#include "CZxDumpDatabaseConnection.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "kinds/ZxCoreOrvane.h"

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
    // The target with its rows from the fake source, into the script family's file, without
    // the database statements.
    template <class TInfo>
    std::string WriteWithRows(CZxDatabaseInfo& target)
    {
        TInfo destination;
        destination.SetDatabaseName(u"shop");
        destination.SetOutputFileName(m_folder.PathText("shop.sql"));
        target.SetOverwriteDatabase(0);
        CZxCoreCopy driver;
        EXPECT_EQ(driver.OperationStart(&m_source, &destination, &target, &m_sourceStructure, m_recorder.Progress(),
                                        m_recorder.Error(), m_recorder.Message()),
                  OR_SUCCESS)
            << m_recorder.Describe();
        EXPECT_TRUE(m_recorder.errors.empty()) << m_recorder.Describe();
        return m_folder.ReadBytes("shop.sql");
    }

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

// The shape of a sample database whose keys form a cycle beside other keys: a store keyed to its
// manager in staff and to its address, staff keyed to its store and to its address; the keys
// unnamed on the source, so named by the reader. Built for one script family, with the rows of
// the fake source's tables of the same names.
template <class TFamily>
class CStaffStoreExample
{
public:
    using Example = CCopyWorkedExample<TFamily>;
    using TableInfo = typename TFamily::TableInfo;
    using FieldInfo = typename TFamily::FieldInfo;

    CStaffStoreExample()
    {
        m_database.SetName(u"shop");
        TableInfo* pAddress = AddTable(u"address", {u"address_id", u"line"});
        // The store stands before staff, which its first key references.
        TableInfo* pStore = AddTable(u"store", {u"store_id", u"manager_staff_id", u"address_id"});
        TableInfo* pStaff = AddTable(u"staff", {u"staff_id", u"address_id", u"store_id"});
        AddKey(*pStore, u"FK_store_1", u"address_id", *pAddress, u"address_id");
        AddKey(*pStore, u"FK_store_2", u"manager_staff_id", *pStaff, u"staff_id");
        AddKey(*pStaff, u"FK_staff_1", u"store_id", *pStore, u"store_id");
        AddKey(*pStaff, u"FK_staff_2", u"address_id", *pAddress, u"address_id");
    }

    CZxDatabaseInfo& GetDatabase() { return m_database; }

    // The source's rows: three addresses, two stores managed by staff 1 and 2, three staff.
    static void FillSource(CFakeServer& server)
    {
        auto lock = server.Lock();
        CFakeDatabase& source = server.Database(u"src");
        const auto table = [&](const CString& strName, std::vector<CString> columns,
                               std::vector<std::vector<long>> rows) {
            CFakeTable fake;
            fake.strName = strName;
            for (const CString& strColumn : columns)
                fake.columns.push_back(CFakeColumn{strColumn, u"INTEGER"});
            for (const auto& row : rows)
            {
                std::vector<CZxVariant> values;
                for (long nValue : row)
                    values.emplace_back(nValue, DT_NUMBER);
                if (strName == u"address")
                    values[1] = CZxVariant(CString(u"line ") + CString(std::to_string(row[0])), DT_TEXT);
                fake.rows.push_back(values);
            }
            source.tables.push_back(fake);
        };
        table(u"address", {u"address_id", u"line"}, {{1, 0}, {2, 0}, {3, 0}});
        table(u"store", {u"store_id", u"manager_staff_id", u"address_id"}, {{1, 1, 1}, {2, 2, 2}});
        table(u"staff", {u"staff_id", u"address_id", u"store_id"}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 1}});
    }

    // The rows as the read-back queries give them, by table.
    static std::vector<std::vector<std::vector<std::string>>> SourceRows()
    {
        return {{{"1", "line 1"}, {"2", "line 2"}, {"3", "line 3"}},
                {{"1", "1", "1"}, {"2", "2", "2"}},
                {{"1", "1", "1"}, {"2", "2", "2"}, {"3", "3", "1"}}};
    }
    static std::vector<std::string> KeyNames()
    {
        return {"staff_FK_staff_1", "staff_FK_staff_2", "store_FK_store_1", "store_FK_store_2"};
    }

private:
    TableInfo* AddTable(const CString& strName, std::initializer_list<const char16_t*> columns)
    {
        auto* pTable = new TableInfo();
        pTable->SetName(strName);
        pTable->SetSrcName(strName);
        m_database.AddTable(pTable);
        for (const char16_t* pszColumn : columns)
        {
            const bool bText = CString(pszColumn) == u"line";
            FieldInfo* pField = Example::AddField(*pTable, pszColumn, bText ? TFamily::TEXT : TFamily::INTEGER,
                                                  bText ? 20 : 0, 0, 0);
            pField->SetSrcName(pszColumn);
        }
        Example::AddIndex(*pTable, u"PK_" + strName, 1, 0,
                          *static_cast<FieldInfo*>(pTable->GetFieldInfos().GetHead()));
        return pTable;
    }
    static void AddKey(TableInfo& table, const CString& strName, const CString& strColumn, TableInfo& refTable,
                       const CString& strRefColumn)
    {
        auto* pKey = new typename TFamily::ForeignKeyInfo();
        pKey->SetName(strName);
        pKey->SetRefTableName(refTable.GetName());
        pKey->SetRefTableID(refTable.GetID());
        pKey->AddForeignKeyFieldInfo(new typename TFamily::ForeignKeyFieldInfo(
            table.GetFieldInfoByName(strColumn)->GetID(), refTable.GetFieldInfoByName(strRefColumn)->GetID()));
        table.AddForeignKey(pKey);
    }

    typename TFamily::DatabaseInfo m_database;
};

// Every key comes after every row, whatever the cycle: the tables are created without keys, the
// rows follow, then each key as a statement of its own, none left out.
void ExpectKeysAfterTheRows(const std::string& strScript, std::size_t nKeys)
{
    EXPECT_EQ(strScript.find("Warning"), std::string::npos) << strScript;
    std::size_t nLastCreate = 0;
    for (std::size_t n = strScript.find("CREATE TABLE"); n != std::string::npos; n = strScript.find("CREATE TABLE", n + 1))
    {
        const std::size_t nEnd = strScript.find('\n', n);
        EXPECT_EQ(strScript.substr(n, nEnd - n).find("REFERENCES"), std::string::npos) << strScript;
        nLastCreate = n;
    }
    const std::size_t nFirstInsert = strScript.find("INSERT INTO");
    const std::size_t nLastInsert = strScript.rfind("INSERT INTO");
    std::vector<std::size_t> keys;
    for (std::size_t n = strScript.find("FOREIGN KEY"); n != std::string::npos; n = strScript.find("FOREIGN KEY", n + 1))
        keys.push_back(n);
    ASSERT_EQ(keys.size(), nKeys) << strScript;
    EXPECT_LT(nLastCreate, nFirstInsert) << strScript;
    EXPECT_LT(nLastInsert, keys.front()) << strScript;
}

TEST_F(CZxCoreCopyScriptTest, Db2ScriptOfACycleOfKeysLoadsEveryRowInDerbyWithEveryKey)
{
    using Example = CStaffStoreExample<CCopyDB2Family>;
    Example example;
    Example::FillSource(*m_pServer);
    const std::string strScript = WriteWithRows<CZxDB2DumpDatabaseConnectionInfo>(example.GetDatabase());
    ExpectKeysAfterTheRows(strScript, 4);

    const CDerbyRunner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = runner.RunText(
        CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(strScript, nLeftOut)),
        {"SELECT \"address_id\", \"line\" FROM \"shop\".\"address\" ORDER BY 1",
         "SELECT \"store_id\", \"manager_staff_id\", \"address_id\" FROM \"shop\".\"store\" ORDER BY 1",
         "SELECT \"staff_id\", \"address_id\", \"store_id\" FROM \"shop\".\"staff\" ORDER BY 1",
         "SELECT CONSTRAINTNAME FROM SYS.SYSCONSTRAINTS WHERE TYPE = 'F' ORDER BY 1"});
    ASSERT_TRUE(result.DescribeErrors().empty()) << testing::PrintToString(result.DescribeErrors()) << strScript;
    EXPECT_EQ(nLeftOut, 0);
    ASSERT_EQ(result.queries.size(), 4u);
    const auto expected = Example::SourceRows();
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(result.queries[n].rows, expected[n]) << n;
    std::vector<std::string> keys;
    for (const auto& row : result.queries[3].rows)
        keys.push_back(row.at(0));
    EXPECT_EQ(keys, Example::KeyNames());
}

TEST_F(CZxCoreCopyScriptTest, SqlServerScriptOfACycleOfKeysLoadsEveryRowInH2WithEveryKey)
{
    using Example = CStaffStoreExample<CCopyMSSQLFamily>;
    Example example;
    Example::FillSource(*m_pServer);
    const std::string strScript = WriteWithRows<CZxMSSQLDumpDatabaseConnectionInfo>(example.GetDatabase());
    ExpectKeysAfterTheRows(strScript, 4);

    const CH2Runner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    // H2 lacks the session setting and checks a key from its creation on.
    int nLeftOut = 0;
    const std::vector<std::string> statements =
        CH2Runner::MssqlForm(strScript, {"SET DATEFORMAT", "ALTER TABLE [store] CHECK", "ALTER TABLE [staff] CHECK"},
                             nLeftOut);
    const CH2Runner::CResult result =
        runner.Run(statements, {"SELECT [address_id], [line] FROM [address] ORDER BY 1",
                                "SELECT [store_id], [manager_staff_id], [address_id] FROM [store] ORDER BY 1",
                                "SELECT [staff_id], [address_id], [store_id] FROM [staff] ORDER BY 1",
                                "SELECT CONSTRAINT_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS "
                                "WHERE CONSTRAINT_TYPE = 'FOREIGN KEY' ORDER BY 1"});
    ASSERT_EQ(result.strErrors, "") << strScript;
    EXPECT_EQ(nLeftOut, 5);
    ASSERT_EQ(result.queries.size(), 4u);
    const auto expected = Example::SourceRows();
    for (std::size_t n = 0; n < expected.size(); ++n)
    {
        ASSERT_FALSE(result.queries[n].empty());
        EXPECT_EQ(std::vector<std::vector<std::string>>(result.queries[n].begin() + 1, result.queries[n].end()),
                  expected[n])
            << n;
    }
    std::vector<std::string> keys;
    for (std::size_t n = 1; n < result.queries[3].size(); ++n)
        keys.push_back(result.queries[3][n].at(0));
    EXPECT_EQ(keys, Example::KeyNames());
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
