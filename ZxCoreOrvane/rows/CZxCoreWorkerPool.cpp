/*
 * Owns one thread object for each running table or chunk and gathers their results as they end. A
 * worker takes a slot number when it is made and gives it back when it is harvested or fails to
 * start, so no two running workers share one. The start methods set no limit themselves: callers
 * ask HasRoom first. The pool's own members have no lock, so its methods belong to one thread.
 */
#include "CZxCoreWorkerPool.h"

#include <algorithm>

#include "workers/CZxCopyTableDataThread.h"
#include "workers/CZxCoreThreadNotifier.h"
#include "CZxTableInfo.h"

CZxCoreWorkerPool::CZxCoreWorkerPool(IZxCoreTableCopier& copier, int nThreads, CStartFailure onStartFailure)
    : m_copier(copier), m_nThreads(std::max(nThreads, 1)), m_onStartFailure(std::move(onStartFailure)),
      m_pNotifier(std::make_shared<CZxCoreThreadNotifier>())
{
}

CZxCoreWorkerPool::~CZxCoreWorkerPool()
{
    // Each worker's destructor waits for its thread.
    m_running.clear();
}

int CZxCoreWorkerPool::TakeSlot()
{
    // A new number is drawn only when none is free, so there are no more numbers than workers held
    // at once.
    if (m_freeSlots.empty())
        return m_nNextSlot++;
    const int nSlot = m_freeSlots.front();
    m_freeSlots.erase(m_freeSlots.begin());
    return nSlot;
}

void CZxCoreWorkerPool::StartTable(CZxTableInfo* pTable)
{
    Launch(std::make_unique<CZxCopyTableDataThread>(&m_copier, pTable, TakeSlot()));
}

void CZxCoreWorkerPool::StartChunk(CZxTableInfo* pTable, long nChunkStart, int nChunkSize,
                                   const CString& strKeyColumns)
{
    Launch(std::make_unique<CZxCopyTableDataThread>(&m_copier, pTable, TakeSlot(), nChunkStart, nChunkSize,
                                                    strKeyColumns));
}

void CZxCoreWorkerPool::Launch(std::unique_ptr<CZxCopyTableDataThread> pWorker)
{
    // Set before the start, or a worker that ends quickly could do so without notice.
    pWorker->SetNotifier(m_pNotifier);
    if (pWorker->Start() == 0)
    {
        m_freeSlots.push_back(pWorker->GetSlot());
        m_nResult = OR_FINISHED_WITH_ERRORS;
        // Tables that wait for this one must not wait for ever.
        if (pWorker->GetTable() != nullptr)
            pWorker->GetTable()->SetProcessed(1);
        if (m_onStartFailure)
            m_onStartFailure(pWorker->GetTable());
        return;
    }
    m_running.push_back(std::move(pWorker));
}

void CZxCoreWorkerPool::WaitAny()
{
    if (m_running.empty())
        return;
    std::vector<CZxCoreThread*> threads;
    for (const auto& pWorker : m_running)
        threads.push_back(pWorker.get());
    m_pNotifier->WaitAny(threads);
    // Several workers may have ended by now. The index stands still after a harvest, because the
    // next worker has moved into that place.
    for (std::size_t n = 0; n < m_running.size();)
    {
        if (m_running[n]->Wait(0) == WAIT_OBJECT_0)
            Harvest(n);
        else
            ++n;
    }
}

void CZxCoreWorkerPool::WaitAll()
{
    while (!m_running.empty())
    {
        // Taken from the back, so that erasing moves no other worker.
        m_running.back()->Wait(INFINITE);
        Harvest(m_running.size() - 1);
    }
}

void CZxCoreWorkerPool::Harvest(std::size_t nIndex)
{
    const int nResult = m_running[nIndex]->GetResult();
    // An error stays in m_nResult whatever later workers return.
    if (nResult == OR_FAILURE || nResult == OR_FINISHED_WITH_ERRORS)
        m_nResult = OR_FINISHED_WITH_ERRORS;
    // The slot is read before the erase, which destroys the worker.
    m_freeSlots.push_back(m_running[nIndex]->GetSlot());
    m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(nIndex));
}
