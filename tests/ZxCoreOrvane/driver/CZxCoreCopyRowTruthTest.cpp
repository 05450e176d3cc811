#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CFakeCopyFixture.h"

using testing::HasSubstr;

namespace
{
// Whole runs of the driver whose rows must be told truly: what the log says was read and
// inserted is what landed, and a run that lost rows never says it completed successfully.
class CZxCoreCopyRowTruthTest : public CFakeCopyFixture
{
protected:
    void SetUp() override
    {
        CFakeCopyFixture::SetUp();
        // Workers are for runs without the history cleaning, which forces one thread.
        m_target.SetCleanHistoryAfterUse(0);
    }

    // Source rows of "customer": cust_id 1..n and a name for each.
    void FillCustomers(long nRows)
    {
        auto lock = m_pServer->Lock();
        CFakeTable* pTable = m_pServer->Database(u"src").FindTable(u"customer");
        for (long nId = 1; nId <= nRows; ++nId)
        {
            CZxVariant name;
            CString strName;
            strName.Format(u"name %ld", nId);
            name.SetString(strName.GetString(), DT_TEXT);
            pTable->rows.push_back({CZxVariant(nId, DT_NUMBER), name});
        }
    }

    // The destination's "customer" rows: their count and a sum over ids and names that any
    // lost, doubled or changed row moves.
    struct CLanded
    {
        long nRows = 0;
        unsigned long long nChecksum = 0;
    };
    CLanded Landed(const CString& strDatabase = u"dst")
    {
        auto lock = m_pServer->Lock();
        CLanded landed;
        const CFakeTable* pTable = m_pServer->Database(strDatabase).FindTable(u"customer");
        if (pTable == nullptr)
            return landed;
        for (const auto& row : pTable->rows)
        {
            ++landed.nRows;
            const unsigned long long nId = static_cast<unsigned long long>(row[0].GetLong());
            landed.nChecksum += nId * 2654435761ULL ^ std::hash<std::u16string_view>()(row[1].GetWString());
        }
        return landed;
    }

    // The message that starts with the text, or empty.
    CString FindMessage(const char16_t* pszStart) const
    {
        for (const CString& strMessage : m_recorder.messages)
        {
            if (strMessage.Find(pszStart) >= 0)
                return strMessage;
        }
        return CString();
    }
};

struct CTruthModeCase
{
    const char* pszName;
    int nThreads;
    int bChunkTable;
    int bBulk;
};

class CZxCoreCopyRowModesTest : public CZxCoreCopyRowTruthTest, public testing::WithParamInterface<CTruthModeCase>
{
protected:
    void SetMode()
    {
        m_target.SetThreadsCount(GetParam().nThreads);
        m_target.SetChunkTable(GetParam().bChunkTable);
        m_target.SetBulkInsert(GetParam().bBulk);
    }
};

// A table of the fake kind, which reads nothing before its first page, is one chunk for four
// threads (below 40000 rows a chunk): it is copied whole, in pages, and every row lands.
TEST_P(CZxCoreCopyRowModesTest, EveryRowOfAPagedSourceLandsAndIsCounted)
{
    SetMode();
    FillCustomers(20011);

    EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();

    const CLanded landed = Landed();
    EXPECT_EQ(landed.nRows, 20011);
    EXPECT_EQ(landed.nChecksum, Landed(u"src").nChecksum);
    EXPECT_THAT(FindMessage(u"Total source records: ").ToUtf8(), HasSubstr("Total source records: 20011."));
    EXPECT_EQ(FindMessage(u" Inserted: ").Find(u" Inserted: 20011."), 0) << m_recorder.Describe();
    EXPECT_EQ(m_driver.GetCountInsertedDst(), 20011);
    EXPECT_TRUE(m_recorder.HasMessage(u"Process completed successfully."));
}

// A connection that drops after the first hundred rows: the table ends with one error that
// names the state, no row is reported bad on its own, and the counts keep what landed.
TEST_P(CZxCoreCopyRowModesTest, ALostConnectionEndsTheTableWithOneErrorNamingTheState)
{
    SetMode();
    FillCustomers(250);
    // One bulk statement of 100 rows, or 100 single ones, go through before the drop.
    m_pServer->SetFault(CFakeServer::CFault{{}, {"Update customer"}, GetParam().bBulk ? 1 : 100, "08S01"});

    EXPECT_EQ(Run(), OR_FINISHED_WITH_ERRORS) << m_recorder.Describe();

    ASSERT_EQ(m_recorder.errors.size(), 1u) << m_recorder.Describe();
    EXPECT_THAT(m_recorder.errors[0].ToUtf8(), HasSubstr("'customer'"));
    EXPECT_THAT(m_recorder.errors[0].ToUtf8(), HasSubstr("08S01"));
    EXPECT_EQ(Landed().nRows, 100);
    EXPECT_EQ(m_driver.GetCountInsertedDst(), 100);
    EXPECT_FALSE(m_recorder.HasMessage(u"Process completed successfully."));
}

// The server refuses one row (class 23): that row is reported with its key, the rest land.
TEST_P(CZxCoreCopyRowModesTest, ARefusedRowIsReportedAndTheRestLand)
{
    SetMode();
    FillCustomers(250);
    // In bulk the second batch fails, then its first row again when it is sent on its own.
    CFakeServer::CFault fault{{}, {"Update customer"}, GetParam().bBulk ? 1 : 100, "23000"};
    fault.nFailingCalls = GetParam().bBulk ? 2 : 1;
    m_pServer->SetFault(fault);

    EXPECT_EQ(Run(), OR_FINISHED_WITH_ERRORS) << m_recorder.Describe();

    ASSERT_EQ(m_recorder.errors.size(), 1u) << m_recorder.Describe();
    EXPECT_THAT(m_recorder.errors[0].ToUtf8(), HasSubstr("[cust_id = 101]"));
    EXPECT_EQ(Landed().nRows, 249);
    EXPECT_EQ(m_driver.GetCountInsertedDst(), 249);
}

// The script cannot be written any more: the run ends at once with that one error and result
// 1; no other table is copied and no view written.
TEST_P(CZxCoreCopyRowModesTest, AFailedOutputEndsTheRunAtOnce)
{
    SetMode();
    FillCustomers(250);
    CFakeServer::CFault fault{{}, {"Update customer"}, 1};
    fault.bOutputFailed = true;
    m_pServer->SetFault(fault);

    EXPECT_EQ(Run(), OR_FAILURE) << m_recorder.Describe();

    EXPECT_EQ(m_recorder.errors, std::vector<CString>{u"Injected failure: Update customer"}) << m_recorder.Describe();
    EXPECT_TRUE(Trace({"Recordset orders", "WriteView"}).empty()) << m_recorder.Describe();
    EXPECT_TRUE(m_recorder.HasMessage(u"Process failed."));
    EXPECT_FALSE(m_recorder.HasMessage(u"Process aborted by user."));
}

INSTANTIATE_TEST_SUITE_P(Modes, CZxCoreCopyRowModesTest,
                         testing::Values(CTruthModeCase{"OneThreadSingle", 1, 0, 0}, CTruthModeCase{"OneThreadBulk", 1, 0, 1},
                                         CTruthModeCase{"WholeTablesBulk", 4, 0, 1}, CTruthModeCase{"ChunksSingle", 4, 1, 0},
                                         CTruthModeCase{"ChunksBulk", 4, 1, 1}),
                         [](const testing::TestParamInfo<CTruthModeCase>& test) { return std::string(test.param.pszName); });

// Every step that goes on after a backend failure stops the run on a failed output instead:
// one error, result 1, nothing made after it.
TEST_F(CZxCoreCopyRowTruthTest, AFailedOutputInAnyStepEndsTheRunWithOneError)
{
    struct CCase
    {
        const char* pszCall;
        const char* pszNotReached;
    };
    const CCase cases[] = {
        {"AddTableEx customer", "AddTableEx orders"},
        {"NewDB dst", "Connect src"},
        {"WriteView big_customers", "Disconnect dst never"},
    };
    for (const CCase& c : cases)
    {
        m_pServer->Drop(u"dst");
        m_pServer->ClearTrace();
        m_recorder.errors.clear();
        m_recorder.messages.clear();
        CFakeServer::CFault fault{{}, {c.pszCall}};
        fault.bOutputFailed = true;
        m_pServer->SetFault(fault);

        EXPECT_EQ(Run(), OR_FAILURE) << c.pszCall << m_recorder.Describe();

        EXPECT_EQ(m_recorder.errors, std::vector<CString>{CString::FromUtf8(std::string("Injected failure: ") + c.pszCall)})
            << c.pszCall << m_recorder.Describe();
        EXPECT_TRUE(Trace({c.pszNotReached}).empty()) << c.pszCall;
        EXPECT_TRUE(m_recorder.HasMessage(u"Process failed.")) << c.pszCall;
        EXPECT_EQ(m_pServer->GetLiveConnections(), 0) << c.pszCall;
    }
}

// A table the session selected that the source no longer has (its structure was read again
// for the run) is an error naming it; the tables it still has are copied.
TEST_F(CZxCoreCopyRowTruthTest, TablesSelectedInTheSessionThatTheSourceLostAreErrors)
{
    CTestDatabaseInfo fresh;
    BuildWorked(fresh);
    delete fresh.GetTableInfos().RemoveHead();   // "orders"
    ASSERT_EQ(fresh.FindTable(u"orders"), nullptr);
    fresh.BuildNameMap(&m_target, SOURCE_KIND);
    fresh.SetName(u"dst");

    EXPECT_EQ(Run(m_destination, fresh), OR_FINISHED_WITH_ERRORS) << m_recorder.Describe();

    EXPECT_EQ(m_recorder.errors,
              std::vector<CString>{u"Table 'orders' is selected, but the source database has no such table."});
    EXPECT_EQ(Trace({"AddTableEx"}), std::vector<std::string>{"AddTableEx customer"});
    EXPECT_TRUE(m_recorder.HasMessage(u"Process completed, but several errors occurred during operation."));
}

// A table the run selected that the source does not have is an error naming it, never an
// empty copy.
TEST_F(CZxCoreCopyRowTruthTest, ASelectedTableTheSourceLacksIsAnErrorNamingIt)
{
    {
        auto lock = m_pServer->Lock();
        auto& tables = m_pServer->Database(u"src").tables;
        tables.erase(std::ranges::find_if(tables, [](const CFakeTable& t) { return t.strName == u"orders"; }));
    }

    EXPECT_EQ(Run(), OR_FINISHED_WITH_ERRORS) << m_recorder.Describe();

    ASSERT_FALSE(m_recorder.errors.empty());
    EXPECT_THAT(m_recorder.errors[0].ToUtf8(), HasSubstr("'orders'"));
    EXPECT_FALSE(m_recorder.HasMessage(u"Process completed successfully."));
}
} // namespace
