#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CCopyRunRecorder.h"
#include "CCopyTestFamilies.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CFileSizeLimit.h"
#include "CH2Runner.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "driver/CZxCoreCopy.h"
#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeDatabase.h"
#include "fake/CFakeKind.h"
#include "kinds/CZxCoreClassFactory.h"
#include "kinds/ZxCoreOrvane.h"

// Whole runs from a source that reads key ranges into the real script writers on several
// workers: each table's chunks are read at once and their statements go into the script in
// chunk order, so the script is byte for byte what one worker writes, and every row arrives
// once. A stop, a failed write and a source failure mid-table each end with what the script
// holds counted truly, one error at most, no completion line that claims a clean run and no
// stage left beside the script.
namespace
{
using testing::HasSubstr;

constexpr int CUSTOMERS = 2345;

enum class EDialect
{
    MSSQL,
    DB2
};

class CScriptWorkersFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(ZxCoreInit(CString()), 0);
        auto pKind = std::make_shared<CFakeKind>(DB_MSSQL, m_pServer);
        pKind->SetReadsKeyRanges(TRUE);
        g_ClassFactory.RegisterKind(pKind);
        auto lock = m_pServer->Lock();
        CFakeTable customer;
        customer.strName = u"customer";
        customer.columns = {CFakeColumn{u"id", u"INTEGER"}, CFakeColumn{u"name", u"NVARCHAR", 100}};
        for (long nId = 1; nId <= CUSTOMERS; ++nId)
        {
            CString strName;
            strName.Format(u"O'Brien \"%ld\" Zoë 東京", nId);
            customer.rows.push_back({CZxVariant(nId, DT_NUMBER), CZxVariant(strName, DT_TEXT)});
        }
        m_pServer->Database(u"src").tables.push_back(customer);
    }
    void TearDown() override { g_ClassFactory.RestoreDefaultKinds(); }

    // The worked structure's customer with its rows from the source, on nThreads workers in
    // chunks of about nChunkSize rows, into the script; the run's result.
    template <class TFamily>
    OperationResult RunFamily(int nThreads, int bBulk, long nChunkSize, CCopyRunRecorder& recorder)
    {
        CCopyWorkedExample<TFamily> example;
        CZxDatabaseInfo& target = example.GetDatabase();
        target.FindTable(u"orders")->SetCopyData(0);
        CZxTableInfo* pCustomer = target.FindTable(u"customer");
        pCustomer->SetSrcName(u"customer");
        POSITION pos = pCustomer->GetFieldInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            CZxFieldInfo* pField = pCustomer->GetFieldInfos().GetNext(pos);
            pField->SetSrcName(pField->GetName());
        }
        pCustomer->SetChunkSize(static_cast<int>(nChunkSize));
        target.SetThreadsCount(nThreads);
        target.SetCleanHistoryAfterUse(0);
        target.SetBulkInsert(bBulk);
        target.SetOverwriteDatabase(0);
        typename TFamily::DatabaseConnectionInfo destination;
        destination.SetDatabaseName(u"shop");
        destination.SetOutputFileName(m_folder.PathText("shop.sql"));
        // The source's structure is the target's: its key orders the chunks.
        CZxCoreCopy driver;
        m_pDriver = &driver;
        const OperationResult nResult = driver.OperationStart(&m_source, &destination, &target, &target,
                                                              recorder.Progress(), recorder.Error(), recorder.Message());
        m_pDriver = nullptr;
        return nResult;
    }
    OperationResult Run(EDialect nDialect, int nThreads, int bBulk, long nChunkSize, CCopyRunRecorder& recorder)
    {
        return nDialect == EDialect::MSSQL ? RunFamily<CCopyMSSQLFamily>(nThreads, bBulk, nChunkSize, recorder)
                                           : RunFamily<CCopyDB2Family>(nThreads, bBulk, nChunkSize, recorder);
    }

    std::string Script() const { return m_folder.ReadBytes("shop.sql"); }
    std::string Path() const { return m_folder.Path("shop.sql").string(); }

    // The stage files left beside the script.
    std::vector<std::string> Stages() const
    {
        std::vector<std::string> stages;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath()))
        {
            if (entry.path().filename().string() != "shop.sql")
                stages.push_back(entry.path().filename().string());
        }
        return stages;
    }

    // The first value of each single-row INSERT of the customer: its id, in script order.
    static std::vector<long> InsertedIds(const std::string& strScript)
    {
        std::vector<long> ids;
        for (std::size_t nAt = strScript.find("VALUES ("); nAt != std::string::npos;
             nAt = strScript.find("VALUES (", nAt + 1))
            ids.push_back(std::stol(strScript.substr(nAt + 8, 12)));
        return ids;
    }
    static std::vector<long> Ids(long nCount)
    {
        std::vector<long> ids;
        for (long nId = 1; nId <= nCount; ++nId)
            ids.push_back(nId);
        return ids;
    }
    static std::string LastLine(const std::string& strScript)
    {
        const std::size_t nEnd = strScript.find_last_not_of('\n');
        return nEnd == std::string::npos ? std::string() : strScript.substr(strScript.rfind('\n', nEnd) + 1, nEnd - strScript.rfind('\n', nEnd));
    }
    static std::string FindMessage(const CCopyRunRecorder& recorder, const char16_t* pszPart)
    {
        for (const CString& strMessage : recorder.messages)
        {
            if (strMessage.Find(pszPart) >= 0)
                return strMessage.ToUtf8();
        }
        return std::string();
    }

    std::shared_ptr<CFakeServer> m_pServer = std::make_shared<CFakeServer>();
    CFakeConnectionInfo m_source{DB_MSSQL, u"src"};
    CTempFolder m_folder;
    CZxCoreCopy* m_pDriver = nullptr;
};

struct CWorkersCase
{
    const char* pszName;
    EDialect nDialect;
    int nThreads;
    int bBulk;
};

class CZxCoreCopyScriptWorkersTest : public CScriptWorkersFixture, public testing::WithParamInterface<CWorkersCase>
{
};

// The script of N workers is the script of one, byte for byte, in both dialects, single rows
// (whose batches of 1 000 cross the chunks) and bulk: every row once, in order, counted.
TEST_P(CZxCoreCopyScriptWorkersTest, TheScriptOfNWorkersIsTheScriptOfOne)
{
    const CWorkersCase& c = GetParam();
    // Chunks small enough that every worker gets several.
    const long nChunkSize = CUSTOMERS / (2 * c.nThreads) + 1;
    CCopyRunRecorder one;
    ASSERT_EQ(Run(c.nDialect, 1, c.bBulk, nChunkSize, one), OR_SUCCESS) << one.Describe();
    const std::string strOne = Script();
    CCopyRunRecorder workers;

    ASSERT_EQ(Run(c.nDialect, c.nThreads, c.bBulk, nChunkSize, workers), OR_SUCCESS) << workers.Describe();

    const std::string strWorkers = Script();
    EXPECT_TRUE(strWorkers == strOne) << CExpectedScript::DescribeDifference(strOne, strWorkers);
    EXPECT_TRUE(workers.errors.empty()) << workers.Describe();
    EXPECT_THAT(FindMessage(workers, u" Threads: "), HasSubstr(" Threads: ")) << workers.Describe();
    EXPECT_THAT(FindMessage(workers, u" Inserted: "), HasSubstr(" Inserted: " + std::to_string(CUSTOMERS) + "."));
    EXPECT_EQ(LastLine(strWorkers), "-- Script complete. Rows written: " + std::to_string(CUSTOMERS) + ".");
    EXPECT_THAT(Stages(), testing::IsEmpty());
    if (!c.bBulk)
    {
        EXPECT_EQ(InsertedIds(strWorkers), Ids(CUSTOMERS));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CZxCoreCopyScriptWorkersTest,
    testing::Values(CWorkersCase{"SqlServerSingle2", EDialect::MSSQL, 2, 0},
                    CWorkersCase{"SqlServerBulk4", EDialect::MSSQL, 4, 1},
                    CWorkersCase{"SqlServerSingle16", EDialect::MSSQL, 16, 0},
                    CWorkersCase{"Db2Bulk2", EDialect::DB2, 2, 1}, CWorkersCase{"Db2Single8", EDialect::DB2, 8, 0},
                    CWorkersCase{"Db2Bulk16", EDialect::DB2, 16, 1}),
    [](const testing::TestParamInfo<CWorkersCase>& caseInfo) { return std::string(caseInfo.param.pszName); });

// Rows the script refuses (a name longer than its column) in several chunks: each is one error
// naming its key, the rest land, and the script is still the one of one worker, bulk statements
// refused and written again row by row included.
TEST_P(CZxCoreCopyScriptWorkersTest, RefusedRowsAreToldOnceAndTheScriptIsStillTheOneOfOneWorker)
{
    const CWorkersCase& c = GetParam();
    const std::vector<long> refused = {5, 777, 2000};
    {
        auto lock = m_pServer->Lock();
        CFakeTable* pCustomer = m_pServer->Database(u"src").FindTable(u"customer");
        for (const long nId : refused)
            pCustomer->rows[static_cast<std::size_t>(nId - 1)][1] = CZxVariant(CString(std::u16string(150, u'x')), DT_TEXT);
    }
    const long nChunkSize = CUSTOMERS / (2 * c.nThreads) + 1;
    CCopyRunRecorder one;
    ASSERT_EQ(Run(c.nDialect, 1, c.bBulk, nChunkSize, one), OR_FINISHED_WITH_ERRORS) << one.Describe();
    const std::string strOne = Script();
    CCopyRunRecorder workers;

    ASSERT_EQ(Run(c.nDialect, c.nThreads, c.bBulk, nChunkSize, workers), OR_FINISHED_WITH_ERRORS) << workers.Describe();

    const std::string strWorkers = Script();
    EXPECT_TRUE(strWorkers == strOne) << CExpectedScript::DescribeDifference(strOne, strWorkers);
    ASSERT_EQ(workers.errors.size(), refused.size()) << workers.Describe();
    for (const long nId : refused)
    {
        const std::string strKey = "[id = " + std::to_string(nId) + "]";
        EXPECT_EQ(std::ranges::count_if(workers.errors, [&](const CString& strError) {
                      return strError.ToUtf8().find(strKey) != std::string::npos;
                  }),
                  1)
            << strKey << workers.Describe();
    }
    const std::string strLanded = std::to_string(CUSTOMERS - static_cast<long>(refused.size()));
    EXPECT_THAT(FindMessage(workers, u" Inserted: "), HasSubstr(" Inserted: " + strLanded + "."));
    EXPECT_EQ(LastLine(strWorkers), "-- Script complete. Rows written: " + strLanded + ". The run reported errors: see its log.");
    EXPECT_THAT(Stages(), testing::IsEmpty());
}

// Read back by the engines that stand in for the products: every row once, by count and by a
// checksum over ids and names.
TEST_F(CScriptWorkersFixture, TheScriptsOfEightWorkersLoadEveryRowOnce)
{
    // The sums of the ids and of the names' lengths ("O'Brien "n" Zoë 東京": 17 characters
    // beside the id's digits).
    long nDigits = 0;
    for (long nId = 1; nId <= CUSTOMERS; ++nId)
        nDigits += static_cast<long>(std::to_string(nId).size());
    const std::vector<std::string> expected = {std::to_string(CUSTOMERS), std::to_string(CUSTOMERS * (CUSTOMERS + 1L) / 2),
                                               std::to_string(17L * CUSTOMERS + nDigits)};
    CCopyRunRecorder mssql;
    ASSERT_EQ(Run(EDialect::MSSQL, 8, 1, 150, mssql), OR_SUCCESS) << mssql.Describe();
    const CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    int nLeftOut = 0;
    const CH2Runner::CResult loaded =
        h2.Run(CH2Runner::MssqlForm(Script(), {"SET DATEFORMAT", "SET IDENTITY_INSERT", "DBCC", "ALTER TABLE [orders] CHECK"}, nLeftOut),
               {"SELECT COUNT(*), SUM([id]), SUM(LEN([name])) FROM [customer]"});
    ASSERT_EQ(loaded.strErrors, "") << Script().substr(0, 2000);
    ASSERT_EQ(loaded.queries.size(), 1u);
    ASSERT_EQ(loaded.queries[0].size(), 2u);
    EXPECT_EQ(loaded.queries[0][1], expected);

    CCopyRunRecorder db2;
    ASSERT_EQ(Run(EDialect::DB2, 8, 1, 150, db2), OR_SUCCESS) << db2.Describe();
    const CDerbyRunner derby;
    ORVANE_REQUIRE_TOOL(derby.GetMissing());
    const CDerbyRunner::CResult result =
        derby.RunText(CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(Script(), nLeftOut)),
                      {"SELECT COUNT(*), SUM(\"id\"), SUM(LENGTH(\"name\")) FROM \"shop\".\"customer\""});
    ASSERT_TRUE(result.DescribeErrors().empty()) << result.strOutput;
    ASSERT_EQ(result.queries.size(), 1u);
    ASSERT_EQ(result.queries[0].rows.size(), 1u);
    EXPECT_EQ(result.queries[0].rows[0], expected);
}

// A stop while the chunks run: the script takes the chunks in order up to the first one the stop
// cut short, says it was stopped, and counts exactly the rows it holds, rows 1 to n in order.
TEST_F(CScriptWorkersFixture, AStopWithWorkersKeepsTheScriptAPrefixCountedTruly)
{
    int nOpened = 0;
    m_pServer->SetCallHook([this, &nOpened](const std::string& strCall) {
        // The third chunk's reading starts: the stop meets the first chunks mid-way or done.
        if (strCall == "Recordset customer" && ++nOpened == 3 && m_pDriver != nullptr)
            m_pDriver->OperationStop();
    });
    CCopyRunRecorder recorder;

    EXPECT_EQ(Run(EDialect::MSSQL, 4, 0, 100, recorder), OR_STOPPED) << recorder.Describe();

    m_pServer->SetCallHook(nullptr);
    const std::string strScript = Script();
    const std::vector<long> ids = InsertedIds(strScript);
    EXPECT_LT(ids.size(), static_cast<std::size_t>(CUSTOMERS));
    EXPECT_EQ(ids, Ids(static_cast<long>(ids.size())));
    EXPECT_EQ(LastLine(strScript),
              "-- Script incomplete: the run was stopped. Rows written: " + std::to_string(ids.size()) + ".");
    EXPECT_THAT(FindMessage(recorder, u" Inserted: "), HasSubstr(" Inserted: " + std::to_string(ids.size()) + "."));
    EXPECT_TRUE(recorder.errors.empty()) << recorder.Describe();
    EXPECT_THAT(Stages(), testing::IsEmpty());
}

// A chunk's reading fails mid-table (its connection is lost): one error naming the state; the
// script holds the rows up to that chunk's, in order, all counted, and its last line says the
// run reported errors rather than that it completed cleanly.
TEST_F(CScriptWorkersFixture, ASourceFailureMidTableIsOneErrorAndTheRowsBeforeIt)
{
    // Two chunk readings go through; the third meets the lost connection.
    CFakeServer::CFault fault({}, {"Recordset customer"}, 2, "08S01");
    fault.nFailingCalls = 1;
    m_pServer->SetFault(fault);
    CCopyRunRecorder recorder;

    EXPECT_EQ(Run(EDialect::DB2, 4, 0, 100, recorder), OR_FINISHED_WITH_ERRORS) << recorder.Describe();

    ASSERT_EQ(recorder.errors.size(), 1u) << recorder.Describe();
    EXPECT_THAT(recorder.errors[0].ToUtf8(), HasSubstr("the connection was lost (SQLSTATE 08S01)"));
    const std::string strScript = Script();
    const std::vector<long> ids = InsertedIds(strScript);
    EXPECT_LT(ids.size(), static_cast<std::size_t>(CUSTOMERS));
    EXPECT_EQ(ids, Ids(static_cast<long>(ids.size())));
    EXPECT_EQ(LastLine(strScript), "-- Script complete. Rows written: " + std::to_string(ids.size()) +
                                       ". The run reported errors: see its log.");
    EXPECT_THAT(FindMessage(recorder, u" Inserted: "), HasSubstr(" Inserted: " + std::to_string(ids.size()) + "."));
    EXPECT_THAT(Stages(), testing::IsEmpty());
}

// The disk fills under the workers' stages (each file may grow only a little beyond the
// script's structure): the run's one error names the file and the cause, the run fails, the
// script claims no completion, no row that is not in it is counted and no stage is left.
TEST_F(CScriptWorkersFixture, AFailedWriteWithWorkersIsTheRunsOneError)
{
    CCopyRunRecorder whole;
    ASSERT_EQ(Run(EDialect::MSSQL, 4, 0, 100, whole), OR_SUCCESS) << whole.Describe();
    const std::size_t nRowsStart = Script().find("INSERT INTO [customer]");
    ASSERT_NE(nRowsStart, std::string::npos);

    const std::string strReport = CFileSizeLimit::Run(static_cast<off_t>(nRowsStart + 2000), [this] {
        CCopyRunRecorder recorder;
        const OperationResult nResult = Run(EDialect::MSSQL, 4, 0, 100, recorder);
        return "result " + std::to_string(nResult) + "\n" + recorder.Describe();
    });

    EXPECT_EQ(strReport.substr(0, 9), "result 1\n") << strReport;
    const std::size_t nError = strReport.find("-- Error: The file has reached the file size limit (");
    ASSERT_NE(nError, std::string::npos) << strReport;
    EXPECT_THAT(strReport.substr(nError), HasSubstr(": File too large)"));
    EXPECT_EQ(strReport.find("\n-- ", nError + 3), std::string::npos) << "a second error: " << strReport;
    EXPECT_THAT(strReport, HasSubstr("Process failed."));
    const std::string strScript = Script();
    EXPECT_EQ(strScript.find("-- Script complete"), std::string::npos) << LastLine(strScript);
    const std::size_t nRows = InsertedIds(strScript).size();
    EXPECT_THAT(strReport, HasSubstr(" Inserted: " + std::to_string(nRows) + "."));
    EXPECT_THAT(Stages(), testing::IsEmpty());
}
} // namespace
