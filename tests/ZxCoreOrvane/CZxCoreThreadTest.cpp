/*
 * Runs worker threads against event gates instead of sleeps, so that the tests themselves decide
 * when a worker may finish. CGatedThread stands in for a plain worker, while the two copiers are
 * plugged into the table copy worker and either record the call or hold it. A test starts a
 * worker, probes it with a zero wait while the gate is shut, then opens the gate and waits without
 * limit before it reads results. The last test puts several gated workers on one shared notifier
 * and checks which index it reports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CEvent.h"
#include "CTestTableInfo.h"
#include "workers/CZxCopyTableDataThread.h"
#include "workers/CZxCoreThread.h"
#include "workers/CZxCoreThreadNotifier.h"
#include "workers/IZxCoreTableCopier.h"

namespace
{
// A worker whose Run waits at a gate until the test opens it, then returns its value.
class CGatedThread : public CZxCoreThread
{
public:
    explicit CGatedThread(int nValue = 0) : m_nValue(nValue) {}
    // The wait has to be here and not only in the base: Run uses the gate and the value of this
    // class, which are gone once this destructor has finished.
    ~CGatedThread() override { WaitForEnd(); }

    void Open() { m_gate.SetEvent(); }
    BOOL HasEnded() const { return m_bEnded.load(); }

protected:
    int Run() override
    {
        m_gate.Lock();
        // Set before Run returns, so a caller that has seen the thread end also sees TRUE. It is
        // not cleared when the thread starts again.
        m_bEnded = TRUE;
        return m_nValue;
    }

private:
    int m_nValue;
    // Shut at first and manual reset: once opened it stays open, so a second run passes without
    // another Open.
    CEvent m_gate{FALSE, TRUE};
    std::atomic<BOOL> m_bEnded{FALSE};
};

TEST(CZxCoreThreadTest, AThreadNeverStartedCountsAsFinished)
{
    CGatedThread thread;
    EXPECT_EQ(thread.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(thread.GetResult(), 0);
}

TEST(CZxCoreThreadTest, StartReturnsWithTheThreadRunningAndWaitSeesItsEnd)
{
    CGatedThread thread(7);

    ASSERT_EQ(thread.Start(), 1);
    // The gate is still shut, so the timeout does not depend on how fast the worker gets going.
    EXPECT_EQ(thread.Wait(0), WAIT_TIMEOUT);

    thread.Open();
    EXPECT_EQ(thread.Wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(thread.GetResult(), 7);
    EXPECT_TRUE(thread.HasEnded());

    // A finished thread starts again.
    ASSERT_EQ(thread.Start(), 1);
    EXPECT_EQ(thread.Wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(thread.GetResult(), 7);
}

TEST(CZxCoreThreadTest, DestroyingARunningThreadWaitsForItsRun)
{
    // Starts as TRUE, so the check at the end can pass only if the flag was really read while the
    // worker was held.
    BOOL bEndedBeforeDestruction = TRUE;
    std::atomic<CGatedThread*> pRunning{nullptr};
    std::thread opener([&pRunning] {
        while (pRunning.load() == nullptr)
            std::this_thread::yield();
        pRunning.load()->Open();
    });
    {
        CGatedThread thread;
        ASSERT_EQ(thread.Start(), 1);
        bEndedBeforeDestruction = thread.HasEnded();
        // Published only after the flag was read; the opener spins until then and cannot open the
        // gate early. The closing brace then destroys the thread, which blocks until the opener
        // lets Run go on.
        pRunning = &thread;
    }
    opener.join();
    EXPECT_FALSE(bEndedBeforeDestruction);
}

// The row copy as the table pass's workers see it: records its calls, then returns or throws.
class CFakeCopier : public IZxCoreTableCopier
{
public:
    struct CCall
    {
        CZxTableInfo* pTable;
        int nSlot;
        int bChunk;
        long nChunkStart;
        int nChunkSize;
        CString strExtra;
    };

    explicit CFakeCopier(OperationResult nResult, BOOL bThrow = FALSE) : m_nResult(nResult), m_bThrow(bThrow) {}

    OperationResult CopyTableData(CZxTableInfo* pTable, int nSlot, int bChunk, long nChunkStart, int nChunkSize,
                                  const CString& strExtra) override
    {
        // Stored before a possible throw, so the arguments can be checked for the throwing case as
        // well.
        m_call = {pTable, nSlot, bChunk, nChunkStart, nChunkSize, strExtra};
        // The table is marked processed only after the copy.
        m_bProcessedDuringCopy = pTable->IsProcessed();
        if (m_bThrow)
            throw std::runtime_error("copy failed");
        return m_nResult;
    }

    CCall m_call{};
    // Stays -1 if the copy is never called, which differs from both answers of IsProcessed.
    int m_bProcessedDuringCopy = -1;

private:
    OperationResult m_nResult;
    BOOL m_bThrow;
};

TEST(CZxCopyTableDataThreadTest, ARunCopiesItsTableOrChunkAndMarksTheTableProcessedHoweverItEnds)
{
    struct CCase
    {
        const char* pszName;
        OperationResult nCopyResult;
        BOOL bThrow;
        BOOL bChunk;
        int nExpectedResult;
    };
    // The throwing case carries OR_SUCCESS, so its expected result 1 can only come from the
    // exception, not from the copier's return value.
    const CCase cases[] = {
        {"whole table", OR_SUCCESS, FALSE, FALSE, 0},
        {"chunk with errors", OR_FINISHED_WITH_ERRORS, FALSE, TRUE, 2},
        {"throwing copy", OR_SUCCESS, TRUE, TRUE, 1},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        CTestTableInfo table;
        CFakeCopier copier(test.nCopyResult, test.bThrow);
        // The short constructor stands for a whole table: the copier must then see chunk flag 0,
        // start 0, size 0 and an empty extra text. The chunk case must pass 40000, 20000 and "k"
        // through unchanged.
        CZxCopyTableDataThread thread = test.bChunk ? CZxCopyTableDataThread(&copier, &table, 3, 40000, 20000, u"k")
                                                    : CZxCopyTableDataThread(&copier, &table, 3);

        ASSERT_EQ(thread.Start(), 1);
        ASSERT_EQ(thread.Wait(INFINITE), WAIT_OBJECT_0);

        EXPECT_EQ(thread.GetResult(), test.nExpectedResult);
        EXPECT_EQ(table.IsProcessed(), 1);
        EXPECT_EQ(copier.m_bProcessedDuringCopy, 0);
        EXPECT_EQ(copier.m_call.pTable, &table);
        EXPECT_EQ(copier.m_call.nSlot, 3);
        EXPECT_EQ(copier.m_call.bChunk, test.bChunk ? 1 : 0);
        EXPECT_EQ(copier.m_call.nChunkStart, test.bChunk ? 40000 : 0);
        EXPECT_EQ(copier.m_call.nChunkSize, test.bChunk ? 20000 : 0);
        EXPECT_EQ(copier.m_call.strExtra, test.bChunk ? CString(u"k") : CString());
    }
}

// A copy that holds its worker until the test lets it go.
class CGatedCopier : public IZxCoreTableCopier
{
public:
    OperationResult CopyTableData(CZxTableInfo*, int, int, long, int, const CString&) override
    {
        m_gate.Lock();
        return OR_SUCCESS;
    }
    void Open() { m_gate.SetEvent(); }

private:
    CEvent m_gate{FALSE, TRUE};
};

TEST(CZxCopyTableDataThreadTest, ACopyTakesTheParametersButHasNoThreadOfItsOwn)
{
    CTestTableInfo table;
    CGatedCopier copier;
    CZxCopyTableDataThread running(&copier, &table, 5, 10, 20, u"k");
    const CZxCopyTableDataThread neverStarted;
    ASSERT_EQ(running.Start(), 1);

    CZxCopyTableDataThread copy(running);

    // The copy was never started: it counts as finished while the original still runs, and
    // compares equal to other objects never started.
    EXPECT_EQ(copy.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(running.Wait(0), WAIT_TIMEOUT);
    EXPECT_FALSE(copy == running);
    EXPECT_TRUE(copy == neverStarted);
    EXPECT_EQ(copy.GetTable(), &table);
    EXPECT_EQ(copy.GetSlot(), 5);
    // Nothing else opens this gate; without the call the original's worker would stay blocked in
    // CopyTableData.
    copier.Open();
}

TEST(CZxCopyTableDataThreadTest, AWorkerWithoutACopyFailsAndStillMarksItsTable)
{
    CTestTableInfo table;
    // With no copier the run ends with 1, the same result as a copy that throws, and the table
    // still counts as processed.
    CZxCopyTableDataThread thread(nullptr, &table, 0);

    ASSERT_EQ(thread.Start(), 1);
    thread.Wait(INFINITE);

    EXPECT_EQ(thread.GetResult(), 1);
    EXPECT_EQ(table.IsProcessed(), 1);
}

TEST(CZxCoreThreadNotifierTest, WaitAnyFindsTheWorkerThatFinishedWhetherBeforeOrDuringTheWait)
{
    auto pNotifier = std::make_shared<CZxCoreThreadNotifier>();
    std::vector<std::unique_ptr<CGatedThread>> threads;
    for (int n = 0; n < 3; ++n)
    {
        threads.push_back(std::make_unique<CGatedThread>(n));
        // Set before Start, so that the worker has its notifier by the time it can finish. Each
        // worker's value equals its index.
        threads.back()->SetNotifier(pNotifier);
        ASSERT_EQ(threads.back()->Start(), 1);
    }
    const std::vector<CZxCoreThread*> running{threads[0].get(), threads[1].get(), threads[2].get()};

    EXPECT_EQ(pNotifier->WaitAny(running, 0), -1);

    // Finished before the wait.
    threads[2]->Open();
    threads[2]->Wait(INFINITE);
    // The result is the position in the list passed in, here 2. The Wait above makes sure the
    // worker has ended before WaitAny looks.
    EXPECT_EQ(pNotifier->WaitAny(running), 2);

    // Finishing while the wait runs.
    const std::vector<CZxCoreThread*> rest{threads[0].get(), threads[1].get()};
    std::thread opener([&threads] { threads[1]->Open(); });
    // Worker 2 is left out of this list because it has already finished and could be reported
    // instead. Worker 1 may end before or during the call; both must give 1.
    EXPECT_EQ(pNotifier->WaitAny(rest), 1);
    opener.join();

    // An empty list gives -1 even without a timeout argument, where waiting for a worker could
    // never end.
    EXPECT_EQ(pNotifier->WaitAny({}), -1);
    // Worker 0 is still held, and its destructor waits for Run, so the test would hang here
    // without this.
    threads[0]->Open();
}
} // namespace
