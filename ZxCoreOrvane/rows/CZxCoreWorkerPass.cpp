/*
 * Runs the data pass from the calling thread: tables that take no rows are left out, and the rest
 * are either queued together or taken one after another in chunks. A chunked table is counted at
 * the source, planned, copied by workers, then summed up and checked against its count. m_copy
 * gathers the counts of one chunked table at a time, from BeginChunkedTable to
 * GetChunkedTableCounts. SetOrderedDestination has to come before RunChunkedTables to take effect;
 * the chunks then pass through RunOrderedChunks when there are several.
 */
#include "CZxCoreWorkerPass.h"

#include <functional>
#include <memory>

#include "CZxCoreBulkBuffer.h"
#include "CZxCoreChunkPlan.h"
#include "CZxCoreRowCopy.h"
#include "CZxCoreTableWorkers.h"
#include "backend/CZxChunkedRows.h"
#include "backend/CZxDatabaseConnection.h"
#include "backend/CZxRecordset.h"
#include "CZxDatabaseInfo.h"
#include "CZxException.h"
#include "CZxFieldInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "run/IZxCoreRowCopyHost.h"

CZxCoreWorkerPass::CZxCoreWorkerPass(IZxCoreRowCopyHost& host, CZxCoreRowCopy& copy, int nThreads,
                                     CReadsRanges readsRanges, std::chrono::milliseconds chunkStartDelay)
    : m_host(host), m_copy(copy), m_nThreads(nThreads), m_readsRanges(std::move(readsRanges)),
      m_chunkStartDelay(chunkStartDelay)
{
}

bool CZxCoreWorkerPass::TakesRows(const CZxTableInfo& table)
{
    if (!table.GetSelected() || !table.GetCopyData())
        return false;
    // With none of the three flags set the table is a plain copy and passes; deletion set without
    // insert or update gives false.
    return table.GetSyncInsert() || table.GetSyncUpdate() || !table.GetSyncDrop();
}

CString CZxCoreWorkerPass::BuildKeyColumns(CZxTableInfo& table, CZxTableInfo* pSrcTable)
{
    const CZxIndexInfo* pKey = pSrcTable != nullptr ? pSrcTable->GetShortestKeyIndex() : nullptr;
    if (pKey == nullptr)
        return CString();
    CString strColumns;
    POSITION pos = pKey->GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = pKey->GetIndexFieldInfos().GetNext(pos);
        const CZxFieldInfo* pField = pColumn != nullptr ? table.GetFieldInfoByID(pColumn->GetFieldID()) : nullptr;
        // A key column the target lacks cannot order the read: no stable order, no split.
        if (pField == nullptr)
            return CString();
        // Quotes inside a name are doubled: the columns ID and a"b become "ID", "a""b". The name
        // is the source's, as the read it orders runs there.
        CString strName = pField->GetSrcName();
        strName.Replace(u"\"", u"\"\"");
        if (!strColumns.IsEmpty())
            strColumns += u", ";
        strColumns += u"\"" + strName + u"\"";
    }
    return strColumns;
}

// Called after the workers have been waited for, since a running one may still use the recordset
// of its slot.
void CZxCoreWorkerPass::FreeRecordsets()
{
    for (int nSlot = 0; nSlot < m_nThreads && nSlot < CZxCoreRowCopy::SLOT_COUNT; ++nSlot)
        m_host.FreeRecordsetDst(nSlot);
}

OperationResult CZxCoreWorkerPass::RunWholeTables(const std::vector<CZxTableInfo*>& tables)
{
    m_host.SetProgressOperationRange(0, 100);
    m_host.SetProgressOperation(0);
    std::vector<CZxTableInfo*> queue;
    for (CZxTableInfo* pTable : tables)
    {
        if (pTable != nullptr && TakesRows(*pTable))
            queue.push_back(pTable);
    }
    CZxCoreTableWorkers workers(m_copy, [this] { return m_host.GetStopRequest() != 0; },
                                [this](CZxTableInfo* pTable) {
                                    m_host.WriteError(u"No worker thread could be started for table '" +
                                                      (pTable ? pTable->GetName() : CString()) + u"'.");
                                });
    // The filtered queue is passed on, not the list given: a table left out then counts as done
    // and holds back none that references it.
    const OperationResult nResult = workers.RunWholeTables(*m_host.GetTargetStructure(), queue, m_nThreads);
    FreeRecordsets();
    m_host.SetProgressOperation(100);
    return nResult;
}

OperationResult CZxCoreWorkerPass::RunChunkedTables(const std::vector<CZxTableInfo*>& tables)
{
    OperationResult nResult = OR_SUCCESS;
    for (CZxTableInfo* pTable : tables)
    {
        if (m_host.GetStopRequest())
            break;
        m_host.SetProgressOperationRange(0, 100);
        m_host.SetProgressOperation(0);
        if (pTable == nullptr || !TakesRows(*pTable))
            continue;
        // A table that fails does not keep the next ones from being copied. Even OR_FAILURE from
        // it becomes OR_FINISHED_WITH_ERRORS for the whole pass.
        if (RunChunkedTable(*pTable) != OR_SUCCESS)
            nResult = OR_FINISHED_WITH_ERRORS;
        m_host.SetProgressOperation(100);
    }
    return nResult;
}

OperationResult CZxCoreWorkerPass::RunChunkedTable(CZxTableInfo& table)
{
    const auto start = std::chrono::steady_clock::now();
    CZxTableInfo* pSrcTable = m_host.FindTableInfoSrc(&table);
    CZxDatabaseConnection* pConnection = m_host.GetConnectionSrc(0);
    long nTotal = 0;
    long nFiltered = 0;
    CZxTableInfo* pCounted = pSrcTable != nullptr ? pSrcTable : &table;
    try
    {
        // Both counts are taken before a worker starts, and a failure here leaves the table
        // uncopied. The filtered count sizes the plan and is what the rows read are held against
        // at the end; without a filter the first count serves for both.
        nTotal = pConnection->GetRecordsCountTable(pCounted, DBR_SOURCE, nullptr);
        nFiltered = table.GetFilter() != nullptr ? pConnection->GetRecordsCountTable(pCounted, DBR_SOURCE, table.GetFilter())
                                                 : nTotal;
    }
    catch (const CZxException& e)
    {
        m_host.WriteError(e.GetErrMessage());
        return OR_FAILURE;
    }
    m_host.WriteMessage(m_copy.GetStartMessage(table));
    const CString strKeyColumns = BuildKeyColumns(table, pSrcTable);
    // A synchronised table's rows go through the match by key, which an ordered destination
    // cannot take in chunks.
    const bool bOrdered = m_bOrderedDestination && !m_copy.IsSynchronized(table);
    // Only a read over a stable key order can be split without reading a row twice or never.
    const bool bSplittable = !strKeyColumns.IsEmpty() && m_readsRanges() && (bOrdered || !m_bOrderedDestination);
    // For an ordered destination the plan is told how many rows one statement holds, so that
    // chunks can be cut between statements; 1 asks for no such grouping.
    const CZxCoreChunkPlan plan(nFiltered, m_nThreads, table.GetChunkSize(), bSplittable,
                                bOrdered ? RowsPerStatement(table) : 1);
    m_copy.BeginChunkedTable(nFiltered);
    OperationResult nResult = OR_SUCCESS;
    long nOrderedWritten = 0;
    // A plan without chunks starts no worker, but the summaries below are still written.
    if (plan.GetChunkCount() > 0)
    {
        // Without a callback for failed starts no message is written for them here, but the pool
        // still turns such a start into OR_FINISHED_WITH_ERRORS.
        CZxCoreTableWorkers workers(m_copy, [this] { return m_host.GetStopRequest() != 0; }, nullptr);
        // A single chunk has no other to be put in order with, so it takes the plain way even into
        // an ordered destination.
        if (bOrdered && plan.GetChunkCount() > 1)
            nResult = RunOrderedChunks(table, plan, strKeyColumns, workers, nOrderedWritten);
        else
            nResult = workers.RunChunks(table, plan, bSplittable ? strKeyColumns : CString(), m_chunkStartDelay);
    }
    FreeRecordsets();
    const auto nSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    CString strText = CZxCoreRowCopy::FormatSourceSummary(nSeconds, nTotal, nFiltered);
    if (plan.GetThreads() > 1)
        strText.AppendFormat(u" Threads: %d. Chunk size: %d.", plan.GetThreads(), static_cast<int>(plan.GetChunkSize()));
    m_host.WriteMessage(strText);
    CZxCoreRowCopy::CTableCounts counts = m_copy.GetChunkedTableCounts();
    // The chunks' rows were counted as they went into the destination, not by their workers.
    counts.nInserted += nOrderedWritten;
    m_host.WriteMessage(CZxCoreRowCopy::FormatCountsSummary(table, counts.nInserted, counts.nUpdated));
    // Each chunk held its own rows against its count; this catches rows no chunk was there to
    // read. A chunk's reported failure or a stop explains a difference already.
    if (nResult == OR_SUCCESS && !m_host.GetStopRequest() && counts.nRead != nFiltered)
    {
        m_host.WriteError(CZxCoreRowCopy::FormatReadMismatch(table.GetName(), nFiltered, counts.nRead));
        nResult = OR_FINISHED_WITH_ERRORS;
    }
    return nResult;
}

long long CZxCoreWorkerPass::RowsPerStatement(const CZxTableInfo& table)
{
    // Without bulk insert each row is a statement of its own, so a chunk may end after any row.
    if (!m_host.GetTargetStructure()->GetBulkInsert())
        return 1;
    return CZxCoreBulkBuffer::GetBatchSize(m_host.GetDBTypeDst(),
                                           static_cast<int>(table.GetFieldInfos().GetCount()));
}

OperationResult CZxCoreWorkerPass::RunOrderedChunks(CZxTableInfo& table, const CZxCoreChunkPlan& plan,
                                                    const CString& strKeyColumns, CZxCoreTableWorkers& workers,
                                                    long& nWritten)
{
    std::unique_ptr<CZxChunkedRows> pChunks;
    CZxRecordset* pTableRows = nullptr;
    try
    {
        // The table's own recordset frames its rows, as one worker's does, before any chunk.
        CZxTable* pDstTable = m_host.GetTableDst(&table, 0);
        pTableRows = pDstTable != nullptr ? m_host.GetRecordsetDst(pDstTable, m_host.GetDBTypeDst(), 0, nullptr) : nullptr;
        // pChunks stays null when there is no target table, no recordset, or a recordset that
        // offers no chunked rows; all three lead to the single worker below.
        if (pTableRows != nullptr)
            pChunks = pTableRows->BeginChunkedRows(plan.GetChunkStarts());
    }
    catch (const CZxException& e)
    {
        ReportWriteFailure(e);
        return OR_FAILURE;
    }
    // A stream that cannot take chunks takes the table from one worker.
    if (!pChunks)
    {
        // The last chunk's start plus its size is the planned row count: a start of 800 and a size
        // of 150 give 950. nWritten stays 0 on this way.
        const long long nRows = plan.GetChunkStart(plan.GetChunkCount() - 1) + plan.GetLastChunkSize();
        return workers.RunChunks(table, CZxCoreChunkPlan(nRows, 1, nRows, false), CString(), m_chunkStartDelay);
    }
    // The first failure closes the stream for good: later writes, and EndRows too, are skipped, so
    // nothing follows a gap and the failure is reported once. The workers are still waited for by
    // RunChunks. Exceptions of other types pass through.
    bool bFailed = false;
    const auto guarded = [&](const std::function<void()>& write) {
        if (bFailed)
            return;
        try
        {
            write();
        }
        catch (const CZxException& e)
        {
            bFailed = true;
            ReportWriteFailure(e);
        }
    };
    const auto writeReady = [&] {
        guarded([&] {
            // Runs on the thread that called RunChunks, not on a worker's. If WriteReady throws,
            // the rows of that call are not added to either count.
            const long nRows = pChunks->WriteReady();
            nWritten += nRows;
            m_host.AddCountInsertedDst(static_cast<int>(nRows));
        });
    };
    // The copy borrows the pointer, so it has to be set before the first worker starts and taken
    // back, once all have ended, before pChunks is released.
    m_copy.SetChunkedRows(pChunks.get());
    workers.SetChunksInOrder(writeReady);
    // The workers' output waits in stages, not at the source: they start at once.
    const OperationResult nResult = workers.RunChunks(table, plan, strKeyColumns, std::chrono::milliseconds(0));
    m_copy.SetChunkedRows(nullptr);
    // What ends the rows follows the last chunk in, however the chunks ended.
    guarded([&] { pTableRows->EndRows(); });
    pChunks.reset();
    // A failed write outweighs the workers' result, which may be a success even though their rows
    // did not all reach the destination.
    return bFailed ? OR_FAILURE : nResult;
}

void CZxCoreWorkerPass::ReportWriteFailure(const CZxException& e)
{
    // Other failures are written as errors and leave the pass free to go on with the next table.
    if (e.GetErrorClass() == CZxException::ErrorClass::OutputFailed)
        m_host.FailRun(e.GetErrMessage());
    else
        m_host.WriteError(e.GetErrMessage());
}
