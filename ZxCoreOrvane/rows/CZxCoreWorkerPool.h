#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CZxCopyTableDataThread;
class CZxCoreThreadNotifier;
class CZxTableInfo;
class IZxCoreTableCopier;

// The workers of a table pass: at most n copy threads at once, each on a slot number of its own
// below n (a finished worker's slot is given to the next one). The pass starts workers while
// there is room, waits for any to finish and gathers their results: 1 or 2 from any worker make
// the pass result 2.
class CZxCoreWorkerPool
{
public:
    // Told when a worker could not be started (no thread could be made).
    using CStartFailure = std::function<void(CZxTableInfo* pTable)>;

    CZxCoreWorkerPool(IZxCoreTableCopier& copier, int nThreads, CStartFailure onStartFailure);
    // Waits for every worker still running.
    ~CZxCoreWorkerPool();
    CZxCoreWorkerPool(const CZxCoreWorkerPool&) = delete;
    CZxCoreWorkerPool& operator=(const CZxCoreWorkerPool&) = delete;

    bool HasRoom() const { return static_cast<int>(m_running.size()) < m_nThreads; }
    bool IsIdle() const { return m_running.empty(); }
    // A worker for the whole table, or for nChunkSize rows from nChunkStart.
    void StartTable(CZxTableInfo* pTable);
    void StartChunk(CZxTableInfo* pTable, long nChunkStart, int nChunkSize, const CString& strKeyColumns);
    // Blocks until at least one worker has finished, then gathers every finished one.
    void WaitAny();
    // Blocks until every worker has finished and gathers them.
    void WaitAll();
    // 0, or 2 when a worker failed or could not be started.
    OperationResult GetResult() const { return m_nResult; }

private:
    int TakeSlot();
    void Launch(std::unique_ptr<CZxCopyTableDataThread> pWorker);
    void Harvest(std::size_t nIndex);

    IZxCoreTableCopier& m_copier;
    int m_nThreads;
    CStartFailure m_onStartFailure;
    std::shared_ptr<CZxCoreThreadNotifier> m_pNotifier;
    std::vector<std::unique_ptr<CZxCopyTableDataThread>> m_running;
    std::vector<int> m_freeSlots;
    int m_nNextSlot = 0;
    OperationResult m_nResult = OR_SUCCESS;
};
