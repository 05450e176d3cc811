#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "CTestDatabaseInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "rows/CZxCoreChunkPlan.h"
#include "rows/CZxCoreTableWorkers.h"
#include "workers/IZxCoreTableCopier.h"

namespace
{
// Records each call: which table, slot and range, and whether every table it references was
// already done when it started; checks that no two running calls share a slot. With a gate set,
// the first calls wait until that many have started, so the order they were handed out in is the
// order recorded, however the machine schedules the workers.
class CRecordingCopier : public IZxCoreTableCopier
{
public:
    struct CCall
    {
        CString strTable;
        int nSlot;
        long nStart;
        int nSize;
        bool bReferencesDone;
    };

    OperationResult CopyTableData(CZxTableInfo* pTable, int nSlot, int, long nChunkStart, int nChunkSize,
                                  const CString&) override
    {
        {
            std::lock_guard guard(m_lock);
            m_calls.push_back({pTable->GetName(), nSlot, nChunkStart, nChunkSize,
                               pTable->AreReferencedTablesProcessed() != FALSE});
            m_bSlotShared = m_bSlotShared || std::ranges::find(m_busySlots, nSlot) != m_busySlots.end();
            m_busySlots.push_back(nSlot);
            m_nMaxRunning = std::max(m_nMaxRunning, static_cast<int>(m_busySlots.size()));
        }
        WaitAtGate();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::lock_guard guard(m_lock);
        m_busySlots.erase(std::ranges::find(m_busySlots, nSlot));
        return pTable->GetName() == CString(u"bad") ? OR_FAILURE : OR_SUCCESS;
    }

    void WaitAtGate()
    {
        std::unique_lock guard(m_lock);
        m_gateOpen.notify_all();
        // A bound, not a timing: a worker that never comes shows as a wrong count, not a hang.
        m_gateOpen.wait_for(guard, std::chrono::seconds(30),
                            [this] { return m_calls.size() >= m_nGate; });
    }

    std::mutex m_lock;
    std::condition_variable m_gateOpen;
    std::size_t m_nGate = 0;
    std::vector<CCall> m_calls;
    std::vector<int> m_busySlots;
    bool m_bSlotShared = false;
    int m_nMaxRunning = 0;
};

class CZxCoreTableWorkersTest : public testing::Test
{
protected:
    CTestTableInfo& AddTable(const char16_t* pszName)
    {
        auto* pTable = new CTestTableInfo();
        pTable->SetName(pszName);
        pTable->SetSrcName(pszName);
        m_database.AddTable(pTable);
        CTestTableBuilder::AddField(*pTable, u"id");
        return *pTable;
    }

    CTestDatabaseInfo m_database;
    CRecordingCopier m_copier;
    std::atomic<bool> m_bStop{false};
    CZxCoreTableWorkers m_workers{m_copier, [this] { return m_bStop.load(); }, nullptr};
};

TEST_F(CZxCoreTableWorkersTest, AChainOfKeysStartsEachTableAfterTheOneItReferences)
{
    std::vector<CZxTableInfo*> queue;
    CTestTableInfo* pPrevious = nullptr;
    for (const char16_t* pszName : {u"t0", u"t1", u"t2", u"t3", u"t4", u"t5"})
    {
        CTestTableInfo& table = AddTable(pszName);
        if (pPrevious != nullptr)
            CTestTableBuilder::AddForeignKey(table, u"fk", *pPrevious, {u"id"});
        pPrevious = &table;
    }
    // Queued in reverse: readiness, not queue order, decides.
    POSITION pos = m_database.GetTableInfos().GetTailPosition();
    while (pos != nullptr)
        queue.push_back(m_database.GetTableInfos().GetPrev(pos));

    EXPECT_EQ(m_workers.RunWholeTables(m_database, queue, 4), OR_SUCCESS);

    ASSERT_EQ(m_copier.m_calls.size(), 6u);
    for (std::size_t n = 0; n < 6; ++n)
    {
        EXPECT_EQ(m_copier.m_calls[n].strTable, CString(u"t") + CString(std::u16string(1, u'0' + n).c_str()));
        EXPECT_TRUE(m_copier.m_calls[n].bReferencesDone);
    }
}

TEST_F(CZxCoreTableWorkersTest, ATableReferencingATableNotCopiedStillRunsAndThePassEnds)
{
    CTestTableInfo& skipped = AddTable(u"skipped");
    CTestTableInfo& child = AddTable(u"child");
    CTestTableBuilder::AddForeignKey(child, u"fk", skipped, {u"id"});
    CTestTableInfo& other = AddTable(u"other");

    EXPECT_EQ(m_workers.RunWholeTables(m_database, {&child, &other}, 2), OR_SUCCESS);

    EXPECT_EQ(m_copier.m_calls.size(), 2u);
}

TEST_F(CZxCoreTableWorkersTest, ManyTablesShareAtMostNSlotsAndFailuresMakeTheResultTwo)
{
    std::vector<CZxTableInfo*> queue;
    for (int n = 0; n < 40; ++n)
        queue.push_back(&AddTable(n == 17 ? u"bad" : u"t"));

    EXPECT_EQ(m_workers.RunWholeTables(m_database, queue, 3), OR_FINISHED_WITH_ERRORS);

    EXPECT_EQ(m_copier.m_calls.size(), 40u);
    EXPECT_FALSE(m_copier.m_bSlotShared);
    EXPECT_LE(m_copier.m_nMaxRunning, 3);
    for (const auto& call : m_copier.m_calls)
        EXPECT_LT(call.nSlot, 3);
}

TEST_F(CZxCoreTableWorkersTest, ChunksStartFromBothEndsOnDistinctSlots)
{
    CTestTableInfo& table = AddTable(u"big");
    const CZxCoreChunkPlan plan(1000001, 4, 200000, true);
    m_copier.m_nGate = 4;

    EXPECT_EQ(m_workers.RunChunks(table, plan, u"\"id\"", std::chrono::milliseconds(0)), OR_SUCCESS);

    ASSERT_EQ(m_copier.m_calls.size(), 8u);
    // The first four to start are both ends and their neighbours.
    std::vector<long> firstStarts;
    for (std::size_t n = 0; n < 4; ++n)
        firstStarts.push_back(m_copier.m_calls[n].nStart);
    std::ranges::sort(firstStarts);
    EXPECT_EQ(firstStarts, (std::vector<long>{0, 125001L, 6 * 125001L, 7 * 125001L}));
    long nRows = 0;
    for (const auto& call : m_copier.m_calls)
        nRows += call.nSize;
    EXPECT_EQ(nRows, 1000001);
    EXPECT_FALSE(m_copier.m_bSlotShared);
}

// For a destination that takes chunks in table order: the first ones start first, and the pass
// hears of every worker that ended, the last included, before it returns.
TEST_F(CZxCoreTableWorkersTest, ChunksInOrderStartInTableOrderAndEachEndIsTold)
{
    CTestTableInfo& table = AddTable(u"big");
    const CZxCoreChunkPlan plan(1000001, 4, 200000, true);
    m_copier.m_nGate = 4;
    std::size_t nEndedSeen = 0;
    int nTold = 0;
    m_workers.SetChunksInOrder([&] {
        ++nTold;
        std::lock_guard guard(m_copier.m_lock);
        nEndedSeen = m_copier.m_calls.size() - m_copier.m_busySlots.size();
    });

    EXPECT_EQ(m_workers.RunChunks(table, plan, u"\"id\"", std::chrono::milliseconds(0)), OR_SUCCESS);

    ASSERT_EQ(m_copier.m_calls.size(), 8u);
    std::vector<long> firstStarts;
    for (std::size_t n = 0; n < 4; ++n)
        firstStarts.push_back(m_copier.m_calls[n].nStart);
    std::ranges::sort(firstStarts);
    EXPECT_EQ(firstStarts, (std::vector<long>{0, 125001L, 2 * 125001L, 3 * 125001L}));
    EXPECT_GE(nTold, 1);
    EXPECT_EQ(nEndedSeen, 8u);
}

TEST_F(CZxCoreTableWorkersTest, AStopStartsNoMoreWorkers)
{
    std::vector<CZxTableInfo*> queue;
    for (int n = 0; n < 10; ++n)
        queue.push_back(&AddTable(u"t"));
    m_bStop = true;

    EXPECT_EQ(m_workers.RunWholeTables(m_database, queue, 2), OR_SUCCESS);

    EXPECT_TRUE(m_copier.m_calls.empty());
}
} // namespace
