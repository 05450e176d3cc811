/*
 * Feeds a worker pool from the calling thread, with either a queue of tables or the chunks of one
 * table. Both modes fill the pool while it has room, then wait for a worker to end and fill it
 * again, asking for a stop before each start. The pool lives for one call and gathers the result;
 * which table may start next hangs on the processed marks of the tables.
 */
#include "CZxCoreTableWorkers.h"

#include <algorithm>
#include <thread>

#include "CZxCoreChunkPlan.h"
#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"

CZxCoreTableWorkers::CZxCoreTableWorkers(IZxCoreTableCopier& copier, CStopRequest stopRequest,
                                         CZxCoreWorkerPool::CStartFailure onStartFailure)
    : m_copier(copier), m_stopRequest(std::move(stopRequest)), m_onStartFailure(std::move(onStartFailure))
{
}

int CZxCoreTableWorkers::FindReady(const std::vector<CZxTableInfo*>& queue)
{
    for (std::size_t n = 0; n < queue.size(); ++n)
    {
        if (queue[n]->AreReferencedTablesProcessed())
            return static_cast<int>(n);
    }
    return -1;
}

OperationResult CZxCoreTableWorkers::RunWholeTables(CZxDatabaseInfo& database, const std::vector<CZxTableInfo*>& queue,
                                                    int nThreads)
{
    // A table that is not queued is never copied: counting it as done keeps the tables that
    // reference it from waiting for ever.
    POSITION pos = database.GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxTableInfo* pTable = database.GetTableInfos().GetNext(pos);
        if (pTable != nullptr)
            pTable->SetProcessed(std::ranges::find(queue, pTable) == queue.end() ? 1 : 0);
    }
    std::vector<CZxTableInfo*> pending = queue;
    CZxCoreWorkerPool pool(m_copier, nThreads, m_onStartFailure);
    while (!pending.empty() && !m_stopRequest())
    {
        while (!pending.empty() && pool.HasRoom() && !m_stopRequest())
        {
            // If A references B and stands before it, the first search gives 1 and B starts. A
            // alone then gives -1 while B runs, so the inner loop ends and A is looked at again
            // after a worker has ended.
            int nReady = FindReady(pending);
            // Forced only when idle: a running worker may still finish a table that the pending
            // ones wait for.
            if (nReady < 0 && pool.IsIdle())
                nReady = 0;
            if (nReady < 0)
                break;
            pool.StartTable(pending[static_cast<std::size_t>(nReady)]);
            pending.erase(pending.begin() + nReady);
        }
        pool.WaitAny();
    }
    // After a stop the running workers are still waited for, as they use the copier and the
    // tables.
    pool.WaitAll();
    return pool.GetResult();
}

OperationResult CZxCoreTableWorkers::RunChunks(CZxTableInfo& table, const CZxCoreChunkPlan& plan,
                                               const CString& strKeyColumns, std::chrono::milliseconds startDelay)
{
    CZxCoreWorkerPool pool(m_copier, plan.GetThreads(), m_onStartFailure);
    std::vector<int> order = plan.GetStartOrder();
    // The order holds chunk numbers, so sorting them gives table order.
    if (m_bInOrder)
        std::ranges::sort(order);
    const auto workersEnded = [this] {
        if (m_onWorkersEnded)
            m_onWorkersEnded();
    };
    std::size_t nNext = 0;
    while (nNext < order.size() && !m_stopRequest())
    {
        while (nNext < order.size() && pool.HasRoom() && !m_stopRequest())
        {
            const int nChunk = order[nNext++];
            // A table that is one chunk is read whole, in pages: row count 0, no range.
            if (plan.GetChunkCount() == 1)
                pool.StartChunk(&table, 0, 0, CString());
            else
                pool.StartChunk(&table, static_cast<long>(plan.GetChunkStart(nChunk)),
                                static_cast<int>(plan.GetChunkRows(nChunk)), strKeyColumns);
            // The pause holds the calling thread: a stop request or an ended worker is noticed
            // after it.
            if (startDelay.count() > 0)
                std::this_thread::sleep_for(startDelay);
        }
        pool.WaitAny();
        // The callback runs on the calling thread, after the ended workers have been taken out of
        // the pool.
        workersEnded();
    }
    // Those still running are waited for one by one, so that each chunk goes on as it ends.
    while (!pool.IsIdle())
    {
        pool.WaitAny();
        workersEnded();
    }
    return pool.GetResult();
}

// The callback stays set for later RunChunks calls, so what it captures must outlive the last of
// them.
void CZxCoreTableWorkers::SetChunksInOrder(std::function<void()> onWorkersEnded)
{
    m_bInOrder = true;
    m_onWorkersEnded = std::move(onWorkersEnded);
}
