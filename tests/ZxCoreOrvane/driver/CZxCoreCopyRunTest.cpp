/*
 * Runs the whole copy driver against a fake server and checks the order of the backend calls in
 * its trace, along with the result code, messages, errors, progress and connections left open.
 * Where rows do not matter, a test passes options whose makeRowCopier puts a noting or probing
 * copier in place of the real row step, so the phases around it still run as usual. The server,
 * the recorder and the driver live for a whole test, so a test that loops over cases drops "dst"
 * and clears the trace or the records it reads before each run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "CFakeCopyFixture.h"
#include "fake/CFakeException.h"
#include "CTestFieldInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreSlotCache.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "backend/CZxTableSet.h"
#include "workers/IZxCoreTableCopier.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
using CZxCoreCopyRunTest = CFakeCopyFixture;

// A row copy that only notes the tables it was asked for, in the trace of the server.
class CTracingCopier : public IZxCoreTableCopier
{
public:
    explicit CTracingCopier(CFakeServer& server) : m_server(server) {}
    // Writes no row and still reports success, so the run goes on to the keys and views as it
    // would after a real copy. The slot and the chunk go into the trace text, which lets a test
    // see how the work was handed out.
    OperationResult CopyTableData(CZxTableInfo* pTable, int nSlot, int bChunk, long /*nChunkStart*/,
                                  int /*nChunkSize*/, const CString& /*strExtra*/) override
    {
        m_server.Trace("CopyTableData " + pTable->GetName().ToUtf8() + " slot " + std::to_string(nSlot) + " chunk " +
                       std::to_string(bChunk));
        return OR_SUCCESS;
    }

private:
    CFakeServer& m_server;
};

// The lambda captures the server object itself, not a local of this function, so the options stay
// usable after the return for as long as the server lives.
CZxCoreCopyOptions TracingRows(CFakeServer& server)
{
    CZxCoreCopyOptions options;
    options.makeRowCopier = [&server](CZxCoreCopy&) { return std::make_unique<CTracingCopier>(server); };
    return options;
}

TEST_F(CZxCoreCopyRunTest, OneRunCallsTheBackendInPhaseOrder)
{
    EXPECT_EQ(Run(TracingRows(*m_pServer)), OR_SUCCESS) << m_recorder.Describe();
    // The names in the filter that are missing from the expected list, such as DeleteDB and
    // RemoveTable, count too: one such call would break the match. The first connection names no
    // database, since "dst" has yet to be looked for and made, and it is closed before the two
    // sides are opened. "customer" comes before "orders" because the key of "orders" refers to it.
    EXPECT_THAT(Trace({"Connect", "ExistDB", "NewDB", "DeleteDB", "AddTableEx", "AddForeignKeyEx", "RemoveTable",
                       "TruncateTable", "CopyTableData", "WriteView", "Disconnect"}),
                ElementsAre("Connect ", "ExistDB dst", "NewDB dst", "Disconnect ", "Connect src",
                            "Connect dst", "AddTableEx customer", "AddTableEx orders",
                            "CopyTableData customer slot 0 chunk 0", "CopyTableData orders slot 0 chunk 0",
                            "AddForeignKeyEx orders.FK_orders_customer", "WriteView big_customers",
                            "Disconnect src", "Disconnect dst"));
    EXPECT_EQ(m_pServer->GetLiveConnections(), 0);
    // Stops the test here on an empty list, where front() and back() would be undefined.
    ASSERT_FALSE(m_recorder.progress.empty());
    EXPECT_EQ(m_recorder.progress.front(), std::make_pair(0, 0));
    EXPECT_EQ(m_recorder.progress.back(), std::make_pair(0, 0));
    // The projection compares the pairs by their second number but max returns the whole pair,
    // hence the second ".second". A peak of 97 passes, one of 101 does not.
    const auto nPeak = std::ranges::max(m_recorder.progress, {}, [](const auto& p) { return p.second; }).second;
    EXPECT_GE(nPeak, 95);
    EXPECT_LE(nPeak, 100);
}

// An existing destination: "orders" overwritten, "customer" emptied and given what it lacks.
// The two keys now form a cycle, so the tables keep their order; both keys, the one of the table
// made again and the one the standing table lacks, wait for the rows.
TEST_F(CZxCoreCopyRunTest, AnExistingDestinationIsDroppedEmptiedBuiltAndKeyedInPhaseOrder)
{
    // The standing "customer" is made without "order_id", which the description gains below; that
    // difference is what makes the run call AddFieldEx.
    PutDestinationTable(u"customer", {u"cust_id", u"name"});
    PutDestinationTable(u"orders", {u"order_id", u"cust_id"});
    CTestTableInfo* pCustomer = static_cast<CTestTableInfo*>(m_target.FindTable(u"customer"));
    CTestTableInfo* pOrders = static_cast<CTestTableInfo*>(m_target.FindTable(u"orders"));
    CTestTableBuilder::AddField(*pCustomer, u"order_id", 1)->SetSQLType(u"INTEGER");
    CTestTableBuilder::AddForeignKey(*pCustomer, u"FK_customer_last_order", *pOrders, {u"order_id"});
    pCustomer->SetTruncateTable(1);
    pOrders->SetOverwriteTable(1);
    // Confirms that both options took effect before the run, so that a wrong trace below points at
    // the driver and not at the setup.
    ASSERT_TRUE(pCustomer->GetTruncateTable());
    ASSERT_TRUE(pOrders->GetOverwriteTable());
    EXPECT_EQ(Run(TracingRows(*m_pServer)), OR_SUCCESS) << m_recorder.Describe();
    // NewDB is in the filter but not expected, because the destination exists already. Both the
    // drop and the emptying come before anything is built, and the table made again precedes the
    // field and indexes added to the standing one.
    EXPECT_THAT(Trace({"Connect", "ExistDB", "NewDB", "RemoveTable", "TruncateTable", "AddFieldEx", "AddIndexEx",
                       "AddTableEx", "AddForeignKeyEx", "CopyTableData", "WriteView", "Disconnect"}),
                ElementsAre("Connect ", "ExistDB dst", "Disconnect ", "Connect src", "Connect dst",
                            "RemoveTable orders", "TruncateTable customer", "AddTableEx orders",
                            "AddFieldEx customer.order_id", "AddIndexEx customer.PK_customer",
                            "AddIndexEx customer.customer_name", "CopyTableData orders slot 0 chunk 0",
                            "CopyTableData customer slot 0 chunk 0", "AddForeignKeyEx orders.FK_orders_customer",
                            "AddForeignKeyEx customer.FK_customer_last_order",
                            "WriteView big_customers", "Disconnect src", "Disconnect dst"))
        << m_recorder.Describe();
}

// An index re-made under ModifyIndexes is dropped only by a name the destination itself has: a
// match through the table-name prefix drops nothing, and the index is then left as it is.
TEST_F(CZxCoreCopyRunTest, ModifiedIndexesAreDroppedOnlyByTheirOwnName)
{
    PutDestinationTable(u"customer", {u"cust_id", u"name"});
    {
        // The lock lasts only for this block, so it is released before Run, whose backend calls
        // reach the same server.
        auto lock = m_pServer->Lock();
        CFakeTable* pCustomer = m_pServer->Database(u"dst").FindTable(u"customer");
        pCustomer->indexes.push_back(CFakeIndex{u"name", 0, 0, {u"name"}});
        pCustomer->indexes.push_back(CFakeIndex{u"PK_customer", 1, 1, {u"cust_id"}});
    }
    // Without this option the run would have no reason to touch an index that stands already under
    // its own name.
    m_target.FindTable(u"customer")->SetModifyIndexes(1);
    ASSERT_TRUE(m_target.FindTable(u"customer")->GetModifyIndexes());
    EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
    // "customer_name" matches "name" through the prefix: neither dropped nor made again. The
    // primary key matches by name and is made again.
    EXPECT_THAT(Trace({"RemoveIndex", "AddIndexEx"}),
                ElementsAre("RemoveIndex customer.PK_customer", "AddIndexEx customer.PK_customer"));
}

TEST_F(CZxCoreCopyRunTest, FailuresGiveResultsOneAndTwoWithTheirTexts)
{
    struct CCase
    {
        // The trace text of the call that is made to fail; the injected error repeats it after
        // "Injected failure: ".
        const char* pszCall;
        OperationResult nResult;
        const char16_t* pszLast;
        std::vector<CString> later; // errors that follow the injected one
    };
    // A table whose structure could not be made still gets its row step, which reports its own error.
    const CCase cases[] = {
        {"Connect dst", OR_FAILURE, u"Process failed.", {}},
        {"AddTableEx orders", OR_FINISHED_WITH_ERRORS,
         u"Process completed, but several errors occurred during operation.", {u"No table 'orders'."}},
        {"WriteView big_customers", OR_FINISHED_WITH_ERRORS,
         u"Process completed, but several errors occurred during operation.", {}},
    };
    for (const CCase& c : cases)
    {
        // Each case needs a destination without tables: one left by the case before would stand
        // already, and "AddTableEx orders" would then not be called and could not fail.
        m_pServer->Drop(u"dst");
        m_recorder.errors.clear();
        m_recorder.messages.clear();
        m_pServer->SetFault(CFakeServer::CFault{{}, {c.pszCall}});
        EXPECT_EQ(Run(), c.nResult) << c.pszCall;
        // The injected error must come first and the later ones in order. For "AddTableEx orders"
        // that gives two errors, the injected one and then "No table 'orders'."
        std::vector<CString> expected{CString::FromUtf8(std::string("Injected failure: ") + c.pszCall)};
        expected.insert(expected.end(), c.later.begin(), c.later.end());
        EXPECT_EQ(m_recorder.errors, expected) << c.pszCall << m_recorder.Describe();
        // Guards the index below: the size is unsigned, so subtracting 2 from 0 or 1 would wrap
        // round to a huge number.
        ASSERT_GE(m_recorder.messages.size(), 2u);
        // One more message follows the line that tells the result, so that line is the last but
        // one.
        EXPECT_EQ(m_recorder.messages[m_recorder.messages.size() - 2], CString(c.pszLast)) << c.pszCall;
        EXPECT_EQ(m_pServer->GetLiveConnections(), 0) << c.pszCall;
    }
}

// A stop asked for while a phase reports its first line ends the run with 3 at the next check.
TEST_F(CZxCoreCopyRunTest, StopAtEachPhaseEndsWithThreeAndConnectsNothingBeforeConnecting)
{
    struct CCase
    {
        // The exact message during which the stop is asked for; a text that merely contains it
        // does not trigger the stop.
        const char16_t* pszWhen;
        // Whether the source was opened by then. It is false only for the stop while the database
        // is created, which comes before the connections of the copy itself.
        bool bConnected;
        const char* pszNotReached;
    };
    // Each case names the next step that must not happen after its stop. The last one stops in the
    // final view, with no later step to rule out, so its text is one that no call traces; it
    // checks that even so late a stop gives OR_STOPPED.
    const CCase cases[] = {
        {u"Creating database 'dst'.", false, "Connect src"},
        {u"Connecting to the source database.", true, "AddTableEx"},
        {u"Creating table 'customer'.", true, "AddTableEx orders"},
        // Rows cut short by a stop make no key over them.
        {u"Copying data for table 'orders'.", true, "AddForeignKeyEx"},
        {u"Create view \"big_customers\"", true, "Disconnect dst never"},
    };
    // The hook below captures nothing and can use these two only because they are static. Both
    // must be set before Run starts.
    static CZxCoreCopy* s_pDriver = nullptr;
    static const char16_t* s_pszWhen = nullptr;
    s_pDriver = &m_driver;
    for (const CCase& c : cases)
    {
        m_pServer->Drop(u"dst");
        m_pServer->ClearTrace();
        m_recorder.messages.clear();
        s_pszWhen = c.pszWhen;
        m_recorder.pOnMessage = [](const CString& strMessage) {
            if (strMessage == CString(s_pszWhen))
                s_pDriver->OperationStop();
        };
        EXPECT_EQ(Run(), OR_STOPPED) << CString(c.pszWhen).ToUtf8();
        EXPECT_TRUE(m_recorder.HasMessage(u"Process aborted by user."));
        // Compares in both directions: a source opened too early fails the first case, and one
        // never opened fails the others.
        EXPECT_EQ(Trace({"Connect src"}).empty(), !c.bConnected) << CString(c.pszWhen).ToUtf8();
        EXPECT_TRUE(Trace({c.pszNotReached}).empty()) << CString(c.pszWhen).ToUtf8();
        EXPECT_EQ(m_pServer->GetLiveConnections(), 0);
    }
    // The static pointer outlives the fixture's driver, so the hook that uses it is taken off once
    // the cases are done.
    m_recorder.pOnMessage = nullptr;
}

// --- overwrite options

struct COverwriteCase
{
    const char* pszName;
    int bOverwriteDatabase;
    // Set on both tables, though only "customer" stands in the destination.
    int bOverwriteTable;
    BOOL bCreatesDatabases;
    std::vector<std::string> expected;   // database and table calls on the destination
};

// Every case is a test of its own with a fresh fixture, so nothing has to be dropped or cleared
// between the cases.
class CZxCoreCopyOverwriteTest : public CFakeCopyFixture, public testing::WithParamInterface<COverwriteCase>
{
};

TEST_P(CZxCoreCopyOverwriteTest, DropsAndCreatesWhatTheOptionsSay)
{
    const COverwriteCase& c = GetParam();
    SetDestinationCreatesDatabases(c.bCreatesDatabases);
    PutDestinationTable(u"customer", {u"cust_id", u"name"});
    m_target.SetOverwriteDatabase(c.bOverwriteDatabase);
    m_target.FindTable(u"customer")->SetOverwriteTable(c.bOverwriteTable);
    m_target.FindTable(u"orders")->SetOverwriteTable(c.bOverwriteTable);
    EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
    // Compares the whole list, so the order of the calls counts and so does any extra one. With
    // "Table", "customer" is removed and made again while "orders", which never stood, is only
    // made; with "Database", DeleteDB takes the place of removing tables.
    EXPECT_EQ(Trace({"NewDB", "DeleteDB", "RemoveTable", "AddTableEx"}), c.expected) << m_recorder.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Options, CZxCoreCopyOverwriteTest,
    testing::Values(
        COverwriteCase{"Neither", 0, 0, TRUE, {"AddTableEx orders"}},
        COverwriteCase{"Table", 0, 1, TRUE, {"RemoveTable customer", "AddTableEx customer", "AddTableEx orders"}},
        COverwriteCase{"Database", 1, 0, TRUE, {"DeleteDB dst", "NewDB dst", "AddTableEx customer", "AddTableEx orders"}},
        // A destination that keeps its database: the database option removes every selected table.
        COverwriteCase{"DatabaseKept", 1, 0, FALSE, {"RemoveTable customer", "AddTableEx customer", "AddTableEx orders"}},
        COverwriteCase{"NeitherKept", 0, 0, FALSE, {"AddTableEx orders"}}),
    [](const testing::TestParamInfo<COverwriteCase>& test) { return std::string(test.param.pszName); });

// --- threads and caches

// Checks the caches from inside the row step, where the run's connections are open.
class CCacheProbe : public IZxCoreTableCopier
{
public:
    explicit CCacheProbe(CZxCoreCopy& driver) : m_driver(driver) {}
    OperationResult CopyTableData(CZxTableInfo* pTable, int /*nSlot*/, int, long, int, const CString&) override
    {
        CZxCoreSlotCache& cache = m_driver.GetCache();
        // Asking twice for the same table and slot must give the same object, here and for the
        // table object below; a second pointer would mean that the cache built it anew.
        CZxTableSet* pSet = cache.GetTableSetDst(pTable, 0);
        EXPECT_EQ(cache.GetTableSetDst(pTable, 0), pSet);
        CZxTable* pTableObject = cache.GetTableDst(pTable, pSet, 0);
        EXPECT_EQ(cache.GetTableDst(pTable, pSet, 0), pTableObject);
        // The thread count alone does not tell whether slot 3 may be used: a stored 40 stays 40
        // but opens one connection per side. So the check needs both workers and more than three
        // slots.
        const int nSlots = CZxCoreSlotCache::SlotCount(m_driver.GetThreadsCount());
        if (m_driver.GetUseWorkers() && nSlots > 3)
        {
            CZxTableSet* pSet3 = cache.GetTableSetDst(pTable, 3);
            EXPECT_NE(pSet3, pSet);
            EXPECT_EQ(pSet3->GetDatabaseConnection(), m_driver.GetDestinationConnection(3));
            EXPECT_NE(m_driver.GetDestinationConnection(3), m_driver.GetDestinationConnection(0));
        }
        // One recordset per slot, never handed out for another table.
        CZxRecordset* pRecordset = cache.GetRecordsetDst(pTableObject, m_driver.GetDestinationDBType(), 0, nullptr);
        // Empty at the first table, when there is nothing to compare with yet.
        if (m_pOtherTable != nullptr)
        {
            EXPECT_NE(pRecordset->GetTable(), m_pOtherTable);
        }
        EXPECT_EQ(pRecordset->GetTable(), pTableObject);
        // Kept for the next call, which checks that the recordset of slot 0 has moved on from this
        // table.
        m_pOtherTable = pTableObject;
        ++m_nTables;
        return OR_SUCCESS;
    }
    int m_nTables = 0;

private:
    CZxCoreCopy& m_driver;
    // Only compared as an address, never followed, so it does not matter whether the cache still
    // keeps that object.
    CZxTable* m_pOtherTable = nullptr;
};

TEST_F(CZxCoreCopyRunTest, StoredThreadCountsNeverReachPastTheSlots)
{
    // The count expected for a stored -1. hardware_concurrency may return 0 when it cannot tell,
    // which becomes 1 here, and a machine with 32 processors gives 16.
    const int nProcessors = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
    struct CCase
    {
        int nStored;
        int nThreads;
        std::size_t nConnectsPerSide;
    };
    // 40 is kept as the thread count yet gives one connection per side, -1 follows the processors,
    // 0 becomes one thread, and 4 opens four connections per side.
    const CCase cases[] = {{40, 40, 1}, {-1, nProcessors, nProcessors >= 2 ? std::size_t(nProcessors) : 1}, {0, 1, 1},
                           {4, 4, 4}};
    // Workers are for runs without the history cleaning, which forces one thread.
    m_target.SetCleanHistoryAfterUse(0);
    for (const CCase& c : cases)
    {
        m_pServer->Drop(u"dst");
        m_pServer->ClearTrace();
        m_target.SetThreadsCount(c.nStored);
        CCacheProbe* pProbe = nullptr;
        CZxCoreCopyOptions options;
        options.makeRowCopier = [&pProbe](CZxCoreCopy& driver) {
            auto pNew = std::make_unique<CCacheProbe>(driver);
            pProbe = pNew.get();
            return pNew;
        };
        EXPECT_EQ(Run(options), OR_SUCCESS) << c.nStored << m_recorder.Describe();
        // Read from the driver after the run, so it is the count the run settled on and not the
        // stored one: 0 is stored, 1 is read.
        EXPECT_EQ(m_driver.GetThreadsCount(), c.nThreads) << c.nStored;
        EXPECT_EQ(Trace({"Connect src"}).size(), c.nConnectsPerSide) << c.nStored;
        EXPECT_EQ(Trace({"Connect dst"}).size(), c.nConnectsPerSide) << c.nStored;
        EXPECT_EQ(m_pServer->GetLiveConnections(), 0);
    }
}

// History cleaning is on in every new description; only a run that also keeps triggers replays
// the history, and only that run keeps to one thread.
TEST_F(CZxCoreCopyRunTest, OnlyAHistoryRunKeepsToOneThread)
{
    struct CCase
    {
        int bWithTriggers;
        int bCleanHistory;
        std::size_t nConnectsPerSide;
    };
    const CCase cases[] = {{0, 1, 4}, {1, 0, 4}, {1, 1, 1}};
    // Four threads in all cases, so a single connection can come only from the two options under
    // test.
    m_target.SetThreadsCount(4);
    for (const CCase& c : cases)
    {
        m_pServer->Drop(u"dst");
        m_pServer->ClearTrace();
        m_target.SetWithTriggers(c.bWithTriggers);
        m_target.SetCleanHistoryAfterUse(c.bCleanHistory);
        EXPECT_EQ(Run(TracingRows(*m_pServer)), OR_SUCCESS) << m_recorder.Describe();
        EXPECT_EQ(Trace({"Connect src"}).size(), c.nConnectsPerSide) << c.bWithTriggers << c.bCleanHistory;
    }
}

TEST_F(CZxCoreCopyRunTest, ViewsComeInDependencyOrderAndUnselectedOnesAreLeftOut)
{
    auto* pReader = new CTestQueryInfo();
    pReader->SetName(u"top_customers");
    // The head must be read before the new view is put in front of it: at this point it is still
    // "big_customers", the view that "top_customers" reads from.
    pReader->GetSources().SetAt(u"big_customers", m_target.GetQueryInfos().GetHead()->GetID());
    // Placed first on purpose: in list order "top_customers" would be written before the view it
    // needs, so only sorting by dependency gives the order expected below.
    m_target.GetQueryInfos().AddHead(pReader);
    // This view goes straight into the list and not through AddQuery, so its database is set here
    // by hand.
    pReader->SetDatabaseInfo(&m_target);
    auto* pHidden = new CTestQueryInfo();
    pHidden->SetName(u"hidden");
    m_target.AddQuery(pHidden);
    pHidden->SetSelected(0);
    EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
    EXPECT_THAT(Trace({"WriteView"}), ElementsAre("WriteView big_customers", "WriteView top_customers"));
    // The trace shows that "hidden" was not written; this also makes sure that the log does not
    // claim it was.
    EXPECT_FALSE(m_recorder.HasMessage(u"Create view \"hidden\""));
}
} // namespace
