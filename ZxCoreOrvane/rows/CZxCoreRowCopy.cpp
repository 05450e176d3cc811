/*
 * Copies the rows of one table or chunk in a fixed sequence: count, open the source and
 * destination recordsets, run the row loop, then check the rows read against the rows counted. The
 * state of a call lives in a CCall on the worker's stack, while the per-slot counts, the chunk
 * writer and the difference script belong to the object and outlast the call. Rows reach WriteRow
 * either straight from the source recordset or through a pipe filled by a second thread, and leave
 * by key match, bulk batch or single insert. For a chunked table BeginChunkedTable must run before
 * the workers and GetChunkedTableCounts after them.
 */
#include "CZxCoreRowCopy.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "CZxCoreBulkBuffer.h"
#include "CZxCoreRowPipe.h"
#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreColumnMap.h"
#include "run/CZxCoreCopyReport.h"
#include "sync/CZxCoreDiffScript.h"
#include "run/CZxCoreKeyFilter.h"
#include "run/CZxCoreRecordsetRow.h"
#include "kinds/CZxCoreMessages.h"
#include "run/CZxCoreRowWriter.h"
#include "sync/CZxCoreSyncRow.h"
#include "backend/CZxChunkedRows.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseInfo.h"
#include "CZxException.h"
#include "CZxFilterInfo.h"
#include "backend/CZxRecordset.h"
#include "CZxTableInfo.h"
#include "IZxCoreInsertObserver.h"
#include "run/IZxCoreRowCopyHost.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
constexpr int OPERATION_MODE_SYNC = 2;
} // namespace

// The state of one CopyTableData call; nothing in it is shared with another worker.
struct CZxCoreRowCopy::CCall
{
    CCall(CZxTableInfo& rTable, int nSlotIn, bool bChunkIn, long nStart, int nSize, const CString& strKeys)
        : table(rTable), nSlot(nSlotIn), bChunk(bChunkIn), nChunkStart(nStart), nChunkSize(nSize), strExtra(strKeys)
    {
    }

    CZxTableInfo& table;
    int nSlot;
    bool bChunk;
    // Counted from zero: start 1000 with size 500 is reported as rows 1001 to 1500.
    long nChunkStart;
    int nChunkSize;
    CString strExtra;
    // A chunk of row count 0 is the whole table: one chunk for the table, read in pages as the
    // one-thread copy reads it, since a source need not read anything before its first page.
    bool IsRanged() const { return bChunk && nChunkSize > 0; }

    // Taken when the call is built, so the elapsed time in the summary includes counting and
    // opening.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    long nRecordsTotal = 0;
    long nRecordsFiltered = 0;
    // Whether the source's connection counted the rows (CountTable), so that the recordset need
    // not count them again.
    bool bCounted = false;
    // Rows the loop expects: it bounds the paging and is the divisor of the percent outside chunk
    // mode, so the loop must not start while it is 0.
    long nSourceCount = 0;
    // The rows the source counted for this call, and whether the reading came to its end (not
    // stopped, not ended by a failure already reported): only then must the two agree.
    long nCounted = 0;
    bool bReadToEnd = false;
    // Rows handed to WriteRow, including those whose write failed and was reported. With the pipe
    // this is what the writer took out, which may lag behind what the reader has read.
    long nRead = 0;
    int nLastPercent = 0;
    // Rows the destination took, and of them the rows it wrote: a kind that keeps rows back
    // (a script gathers its statements) has written them only once they are gone out.
    long nAccepted = 0;
    long nInserted = 0;
    long nUpdated = 0;
    // Row failures and a stop set this in the middle of the loop, which is why CopyRows ends by
    // returning it and not a plain success.
    OperationResult nResult = OR_SUCCESS;
    std::unique_ptr<CZxCoreColumnMap> pMap;
    // Owned by the row loop, which outlives neither the destination recordset nor the call.
    CZxRecordset* pDst = nullptr;
    CZxCoreBulkBuffer* pBulk = nullptr;
    CZxCoreSyncRow* pSync = nullptr;
    IZxCoreInsertObserver* pObserver = nullptr;
};

CZxCoreRowCopy::CZxCoreRowCopy(IZxCoreRowCopyHost& host) : m_host(host)
{
}

// Defined here because the header just forward declares CZxCoreDiffScript, and the unique_ptr
// needs the whole type to delete it.
CZxCoreRowCopy::~CZxCoreRowCopy() = default;

// A table that synchronises nothing but drops gets the copying text, although IsSynchronized
// answers true for it.
CString CZxCoreRowCopy::GetStartMessage(CZxTableInfo& table) const
{
    const bool bSyncMessage = IsSynchronized(table) && (table.GetSyncInsert() || table.GetSyncUpdate());
    CString strText;
    strText.Format(LoadCoreString(bSyncMessage ? CZxCoreMessages::IDS_SYNCHRONIZING_DATA
                                               : CZxCoreMessages::IDS_COPYING_DATA),
                   table.GetName());
    return strText;
}

// Matching rows needs a key, so a table without a key index falls back to plain inserts even in a
// synchronisation run with its options set.
bool CZxCoreRowCopy::IsSynchronized(CZxTableInfo& table) const
{
    const CZxDatabaseInfo* pTarget = m_host.GetTargetStructure();
    if (pTarget == nullptr || pTarget->GetOperationMode() != OPERATION_MODE_SYNC)
        return false;
    const bool bAnyOption = table.GetSyncInsert() || table.GetSyncUpdate() || table.GetSyncDrop();
    return bAnyOption && CZxCoreColumnMap::FindKeyIndex(table) != nullptr;
}

// The counts are cast to int to fit the %d of the format. With 500 rows in total and 120 after the
// filter both parts appear; with equal numbers the second is left out.
CString CZxCoreRowCopy::FormatSourceSummary(long long nSeconds, long nTotal, long nFiltered)
{
    CString strText = CZxCoreCopyReport::FormatTableElapsed(nSeconds);
    strText.AppendFormat(u" Total source records: %d.", static_cast<int>(nTotal));
    if (nFiltered != nTotal)
        strText.AppendFormat(u" Filtered source records: %d.", static_cast<int>(nFiltered));
    return strText;
}

CString CZxCoreRowCopy::FormatReadMismatch(const CString& strTable, long nCounted, long nRead)
{
    CString strText;
    strText.Format(u"Table '%s': the source counted %ld rows, but %ld were read.", strTable, nCounted, nRead);
    return strText;
}

CString CZxCoreRowCopy::FormatCountsSummary(const CZxTableInfo& table, long nInserted, long nUpdated)
{
    CString strText;
    if (table.GetSyncUpdate())
        strText.Format(u" Inserted: %d. Updated: %d.", static_cast<int>(nInserted), static_cast<int>(nUpdated));
    else
        strText.Format(u" Inserted: %d.", static_cast<int>(nInserted));
    return strText;
}

// Takes no lock, so it must not run while chunk workers still count into their slots.
void CZxCoreRowCopy::BeginChunkedTable(long nRecordsFiltered)
{
    m_nChunkedFiltered = nRecordsFiltered;
    m_arrChunkCounts.fill(CSlotCounts());
}

// Adds up the slots; unused ones hold zeros from BeginChunkedTable and change nothing. The slots
// are read without a lock, so the workers must have ended.
CZxCoreRowCopy::CTableCounts CZxCoreRowCopy::GetChunkedTableCounts() const
{
    CTableCounts counts;
    for (const CSlotCounts& slot : m_arrChunkCounts)
    {
        counts.nRead += slot.nRecords;
        counts.nInserted += slot.nInserted;
        counts.nUpdated += slot.nUpdated;
    }
    return counts;
}

OperationResult CZxCoreRowCopy::CopyTableData(CZxTableInfo* pTable, int nSlot, int bChunk, long nChunkStart,
                                              int nChunkSize, const CString& strExtra)
{
    // The slot indexes m_arrChunkCounts, so a number outside 0 to 15 is refused before anything is
    // touched.
    if (pTable == nullptr || nSlot < 0 || nSlot >= SLOT_COUNT)
        return OR_FAILURE;
    CCall call(*pTable, nSlot, bChunk != 0, nChunkStart, nChunkSize, strExtra);
    return CopyTable(call);
}

// Setting the observer also switches off bulk batches and reading ahead in RunRowLoop, since the
// observer needs the source recordset standing on the row being inserted.
OperationResult CZxCoreRowCopy::CopyTableDataEx(CZxTableInfo* pTable, IZxCoreInsertObserver& observer)
{
    if (pTable == nullptr)
        return OR_FAILURE;
    CCall call(*pTable, 0, false, 0, 0, CString());
    call.pObserver = &observer;
    return CopyTable(call);
}

// Wraps CopyRows with what must happen however the table ends on a CZxException: the failure is
// reported, an ordered chunk is closed, and the counts go to the slot or into the summary.
OperationResult CZxCoreRowCopy::CopyTable(CCall& call)
{
    CZxTableInfo* pTable = &call.table;
    const int nSlot = call.nSlot;
    // A slot may copy several chunks of one table. Starting from the percent it last reached keeps
    // a later chunk from reporting the same percent again.
    call.nLastPercent = call.bChunk ? m_arrChunkCounts[static_cast<std::size_t>(nSlot)].nPercent : 0;
    if (!call.bChunk)
        m_host.WriteMessage(GetStartMessage(*pTable));
    // The slot's destination recordset serves whatever table asks next, so a table of its own
    // frees it at its end, however it ends.
    struct CFreeDestination
    {
        CZxCoreRowCopy& self;
        const CCall& call;
        ~CFreeDestination()
        {
            if (!call.bChunk)
                self.m_host.FreeRecordsetDst(call.nSlot);
        }
    } freeDestination{*this, call};
    try
    {
        // The result is stored before the check, because CheckRowsRead may replace it with
        // OR_FINISHED_WITH_ERRORS. An exception skips the check, so a table that broke off gets no
        // second error about its row count.
        call.nResult = CopyRows(call);
        CheckRowsRead(call);
    }
    catch (const CZxException& e)
    {
        ReportTableFailure(call, e);
        call.nResult = OR_FAILURE;
    }
    // Told after a failed or stopped chunk too, with false, so that the ordered writer learns that
    // this chunk is incomplete.
    if (call.IsRanged() && m_pChunkedRows != nullptr)
        m_pChunkedRows->EndChunk(call.nChunkStart, call.bReadToEnd);
    if (call.bChunk)
    {
        // Added, not assigned, since the slot may already hold the counts of earlier chunks of
        // this table.
        m_arrChunkCounts[static_cast<std::size_t>(nSlot)].nInserted += call.nInserted;
        m_arrChunkCounts[static_cast<std::size_t>(nSlot)].nUpdated += call.nUpdated;
    }
    else
        WriteSummary(call);
    return call.nResult;
}

// Opens both sides and runs the loop. A side that cannot be opened is reported here and gives
// OR_FINISHED_WITH_ERRORS, while backend exceptions pass up to CopyTable.
OperationResult CZxCoreRowCopy::CopyRows(CCall& call)
{
    // Chunk workers skip this: the table's count came through BeginChunkedTable, and a reset of
    // the progress by one worker would wipe out what the others have shown.
    if (!call.bChunk)
    {
        CountTable(call);
        m_host.SetProgressOperationRange(0, 100);
        m_host.SetProgressOperation(0);
    }
    // A ranged chunk is held to its exact size, so the caller must pass the true size of the last
    // one. For 2500 rows in chunks of 1000 that is 500; passing 1000 would make CheckRowsRead
    // report 500 rows as missing.
    call.nCounted = !call.bChunk ? call.nRecordsFiltered : (call.IsRanged() ? call.nChunkSize : m_nChunkedFiltered);
    CZxTable* pSrcTable = m_host.GetTableSrc(&call.table, call.nSlot);
    // A chunk put in order writes to the table of the run's own connection, whatever its slot.
    CZxTable* pDstTable = call.IsRanged() && m_pChunkedRows != nullptr ? m_pChunkedRows->GetTable()
                                                                       : m_host.GetTableDst(&call.table, call.nSlot);
    if (pSrcTable == nullptr || pDstTable == nullptr)
    {
        m_host.WriteError(u"The rows of table '" + call.table.GetName() +
                          u"' cannot be read or written: the table could not be opened.");
        return OR_FINISHED_WITH_ERRORS;
    }
    call.pMap = std::make_unique<CZxCoreColumnMap>(call.table, *pSrcTable, *pDstTable);
    std::unique_ptr<CZxRecordset> pSrc = OpenSource(call, *pSrcTable);
    if (!pSrc)
    {
        m_host.WriteError(u"The rows of table '" + call.table.GetName() +
                          u"' cannot be read: the source kind offers no recordset.");
        return OR_FINISHED_WITH_ERRORS;
    }
    // Each count is a pass over the table: the one made for the summary serves the copy.
    call.nSourceCount = call.bCounted ? call.nRecordsFiltered : pSrc->GetRecordCount();
    if (call.nSourceCount == 0)
    {
        // An empty source counts as read to its end, so the check still runs: a ranged chunk of
        // 500 rows whose recordset counts none is reported as 500 counted and 0 read. The
        // destination recordset is not opened at all.
        call.bReadToEnd = true;
        return call.nResult;
    }
    CZxRecordset* pDst = OpenDestination(call, *pDstTable);
    if (pDst == nullptr)
    {
        m_host.WriteError(u"The rows of table '" + call.table.GetName() +
                          u"' cannot be written: the destination kind offers no recordset.");
        return OR_FINISHED_WITH_ERRORS;
    }
    RunRowLoop(call, *pSrc, *pSrcTable, *pDst, *pDstTable);
    return call.nResult;
}

void CZxCoreRowCopy::CountTable(CCall& call)
{
    CZxTableInfo* pSrcInfo = m_host.FindTableInfoSrc(&call.table);
    // If the source structure has no matching table, the target's own description is used for the
    // count.
    if (pSrcInfo == nullptr)
        pSrcInfo = &call.table;
    // Without a connection bCounted stays false, and CopyRows then asks the recordset for its
    // count.
    CZxDatabaseConnection* pConnection = m_host.GetConnectionSrc(call.nSlot);
    if (pConnection == nullptr)
        return;
    call.nRecordsTotal = pConnection->GetRecordsCountTable(pSrcInfo, DBR_SOURCE, nullptr);
    // With a filter the source is counted twice, once in full and once filtered, because the
    // summary shows both numbers.
    call.nRecordsFiltered = call.table.GetFilter() == nullptr
                                ? call.nRecordsTotal
                                : pConnection->GetRecordsCountTable(pSrcInfo, DBR_SOURCE, call.table.GetFilter());
    call.bCounted = true;
}

std::unique_ptr<CZxRecordset> CZxCoreRowCopy::OpenSource(CCall& call, CZxTable& srcTable)
{
    const CZxDatabaseInfo* pTarget = m_host.GetTargetStructure();
    // Start, size and key text are passed for a ranged chunk alone. A whole table gets zeros and
    // an empty text, and ForEachSourceRow then fetches its pages.
    std::unique_ptr<CZxRecordset> pSrc(g_ClassFactory.CreateRecordset(
        &srcTable, m_host.GetDBTypeSrc(), call.table.GetFilter(), pTarget->GetQuant(), call.IsRanged() ? call.nChunkStart : 0,
        call.IsRanged() ? call.nChunkSize : 0, call.IsRanged() ? call.strExtra : CString()));
    if (pSrc)
        pSrc->SetQuantizationParameters(static_cast<unsigned int>(pTarget->GetMaxQuant()));
    return pSrc;
}

CZxRecordset* CZxCoreRowCopy::OpenDestination(CCall& call, CZxTable& dstTable)
{
    // The ordered writer finds the recordset by the chunk's start, not by the slot, because the
    // order of the chunks decides where the rows go.
    if (call.IsRanged() && m_pChunkedRows != nullptr)
        return m_pChunkedRows->OpenChunk(call.nChunkStart);
    // The filter dies when this method returns, so the host must not keep the pointer.
    std::unique_ptr<CZxFilterInfo> pFilter = CZxCoreKeyFilter::BuildDestinationFilter(call.table, m_host.GetDBTypeDst());
    return m_host.GetRecordsetDst(&dstTable, m_host.GetDBTypeDst(), call.nSlot, pFilter.get());
}

// Picks the way rows are written, then the way they are read. Synchronisation comes before bulk,
// and single inserts remain when neither applies. The call's raw pointers are set here for
// WriteRow and CountWritten and are valid during this method alone.
void CZxCoreRowCopy::RunRowLoop(CCall& call, CZxRecordset& src, CZxTable& srcTable, CZxRecordset& dst,
                                CZxTable& dstTable)
{
    const CZxDatabaseInfo* pTarget = m_host.GetTargetStructure();
    const DBTypes nDstType = m_host.GetDBTypeDst();
    std::unique_ptr<CZxCoreSyncRow> pSync;
    std::unique_ptr<CZxCoreBulkBuffer> pBulk;
    if (IsSynchronized(call.table))
    {
        pSync = std::make_unique<CZxCoreSyncRow>(m_host, call.table, dstTable, dst, *call.pMap, GetDiffScript());
        call.pSync = pSync.get();
    }
    else if (pTarget->GetBulkInsert() && call.pObserver == nullptr)
    {
        // Both callbacks may run long after the row was added, when a batch is sent. They hold the
        // call by reference and so depend on the buffer dying before it.
        pBulk = std::make_unique<CZxCoreBulkBuffer>(
            dst, *call.pMap, CZxCoreBulkBuffer::GetBatchSize(nDstType, dst.GetFieldCount()),
            [&](const CZxException& e, const CString& strKey) { ReportRowFailure(call, e, strKey); },
            [&](int nRows) { AddAccepted(call, nRows); });
        call.pBulk = pBulk.get();
    }
    // Declared after pSync and pBulk, so it is destroyed before them and clears the call's
    // pointers while the objects still exist. The pipe, declared later, goes before both.
    struct CForget
    {
        CCall& call;
        ~CForget()
        {
            call.pDst = nullptr;
            call.pBulk = nullptr;
            call.pSync = nullptr;
        }
    } forget{call};
    call.pDst = &dst;
    CZxCoreRowWriter::MarkDestinationColumns(dst, *call.pMap, nDstType);
    // A synchronisation and an observer read the source's recordset as they write; any other
    // copy reads ahead on the pipe's thread while it writes. The pipe outlives the loop's end
    // below, which may meet a failure while the reader still reads.
    std::optional<CZxCoreRowPipe> pipe;
    if (call.pSync == nullptr && call.pObserver == nullptr)
    {
        pipe.emplace(src.GetFieldCount());
        // If the reader does not start, the pipe is dropped and the rows are copied in turn. While
        // it runs, the source recordset belongs to the reader's thread and this thread writes to
        // the destination.
        if (!pipe->Start([&](CZxCoreRowPipe& rPipe) { ReadIntoPipe(call, src, srcTable, rPipe); }))
            pipe.reset();
    }
    bool bStopped = false;
    try
    {
        bStopped = pipe ? CopyReadAhead(call, *pipe) : CopyInTurn(call, src, srcTable);
    }
    catch (const CZxException& e)
    {
        // Rows already read are sent before the failure ends the table, where they still can be.
        if (CZxCoreBulkBuffer::CanSendAfter(e))
            EndRows(call, dst);
        throw;
    }
    catch (...)
    {
        // Other exception types carry no error class to ask, so the rows already taken are sent
        // without that test.
        EndRows(call, dst);
        throw;
    }
    EndRows(call, dst);
    // Set after EndRows on purpose: if the last flush throws, the flag stays false and EndChunk is
    // told that the chunk is incomplete.
    call.bReadToEnd = !bStopped;
}

bool CZxCoreRowCopy::ForEachSourceRow(CCall& call, CZxRecordset& src, CZxTable& srcTable,
                                      const std::function<bool()>& fnRow)
{
    const int nQuant = m_host.GetTargetStructure()->GetQuant();
    long nRows = 0;
    while (nRows < call.nSourceCount)
    {
        // A ranged recordset was opened on its range and holds its rows already; a whole table
        // needs a fetch for each page. With 2500 rows counted and pages of 1000 the fetches bring
        // 1000, 1000 and 500 rows, then nRows reaches 2500 and no fourth query is made.
        if (!call.IsRanged())
            src.GetNextRecordset(&srcTable, call.table.GetFilter(), nQuant);
        // However many rows were counted, a page without rows is the end.
        if (src.GetEOF())
            break;
        // A page is read to its end even when nRows passes the count, so surplus rows in it are
        // copied and show up in CheckRowsRead.
        for (; !src.GetEOF(); src.MoveNext(), ++nRows)
        {
            if (!fnRow())
                return true;
        }
    }
    return false;
}

bool CZxCoreRowCopy::CopyInTurn(CCall& call, CZxRecordset& src, CZxTable& srcTable)
{
    CZxCoreRecordsetRow row(src);
    return ForEachSourceRow(call, src, srcTable, [&] { return TakeRow(call, row, &src); });
}

bool CZxCoreRowCopy::CopyReadAhead(CCall& call, CZxCoreRowPipe& pipe)
{
    for (CZxCoreRowPipe::CRow* pRow = pipe.NextRow(); pRow != nullptr; pRow = pipe.NextRow())
    {
        // No recordset is passed, because the reader has already moved it past this row.
        if (!TakeRow(call, *pRow, nullptr))
            return true;
    }
    return false;
}

void CZxCoreRowCopy::ReadIntoPipe(CCall& call, CZxRecordset& src, CZxTable& srcTable, CZxCoreRowPipe& pipe)
{
    // Each source column the map reads, once, however many fields it fills; the pipe's rows hold
    // the recordset's columns.
    std::vector<std::size_t> positions = call.pMap->GetSourcePositions();
    // A position at or beyond the field count has no place in the pipe's row: with 5 fields,
    // position 4 stays and position 5 is dropped.
    std::erase_if(positions, [&](std::size_t nSrc) { return nSrc >= static_cast<std::size_t>(src.GetFieldCount()); });
    ForEachSourceRow(call, src, srcTable, [&] {
        CZxCoreRowPipe::CRow* pRow = pipe.BeginRow();
        // A null row means that the pipe takes no more, so the walk ends instead of reading rows
        // that nobody will write.
        if (pRow == nullptr)
            return false;
        // Taken, not copied: the recordset sets each value in the memory of the one it replaces.
        src.TakeFieldValues(positions, pRow->GetValues());
        // The row is handed over here, so its values must be complete before this call.
        pipe.EndRow();
        return true;
    });
}

bool CZxCoreRowCopy::TakeRow(CCall& call, IZxCoreSourceRow& row, CZxRecordset* pSrc)
{
    // Asked before the write, so a stop leaves the current row unwritten and uncounted. The rows
    // before it are still sent by EndRows.
    if (m_host.GetStopRequest())
    {
        call.nResult = OR_STOPPED;
        return false;
    }
    WriteRow(call, row, pSrc);
    // Counted even when WriteRow reported the row as failed: the row was read, and leaving it out
    // would add a false count mismatch to the real error.
    ++call.nRead;
    AdvanceProgress(call);
    return true;
}

void CZxCoreRowCopy::EndRows(CCall& call, CZxRecordset& dst)
{
    // The buffer goes first, since its last batch has to be in the destination before that is told
    // to write out what it keeps.
    if (call.pBulk)
        call.pBulk->Flush();
    // What the destination kept back goes out here, so that a failure to write it (a full disk
    // under a script) is this table's error, reported now; only once it is out does it count.
    dst.EndRows();
    CountWritten(call);
}

CZxCoreDiffScript* CZxCoreRowCopy::GetDiffScript()
{
    // Made once per run, by whichever worker synchronises first.
    std::call_once(m_diffScriptOnce, [this] {
        m_pDiffScript = std::make_unique<CZxCoreDiffScript>(*m_host.GetTargetStructure(), m_host.GetRunTimestamp());
    });
    return m_pDiffScript.get();
}

// A failed row is reported and the copy goes on with the next one, unless the error means that
// later rows cannot land either.
void CZxCoreRowCopy::WriteRow(CCall& call, IZxCoreSourceRow& row, CZxRecordset* pSrc)
{
    try
    {
        if (call.pSync)
        {
            // Dereferencing pSrc relies on RunRowLoop, which starts no pipe for a synchronisation,
            // so the recordset stands on this row.
            switch (call.pSync->SyncRow(*pSrc))
            {
            case CZxCoreSyncRow::SR_INSERTED:
                AddAccepted(call, 1);
                break;
            case CZxCoreSyncRow::SR_UPDATED:
                ++call.nUpdated;
                m_host.AddCountUpdatedDst(1);
                break;
            // The row is in the destination and counts as inserted, but the table still ends with
            // errors.
            case CZxCoreSyncRow::SR_INSERTED_UNSCRIPTED:
                AddAccepted(call, 1);
                call.nResult = OR_FINISHED_WITH_ERRORS;
                break;
            case CZxCoreSyncRow::SR_UNCHANGED:
                break;
            }
        }
        else if (call.pBulk)
            call.pBulk->AddRow(row);
        else
        {
            if (call.pObserver)
                call.pObserver->BeforeInsert(*pSrc, *call.pMap);
            CZxCoreRowWriter::InsertRow(row, *call.pDst, *call.pMap);
            AddAccepted(call, 1);
            // Reached after a successful insert alone; if the insert throws, the observer has seen
            // BeforeInsert without this call.
            if (call.pObserver)
                call.pObserver->AfterInsert();
        }
    }
    catch (const CZxException& e)
    {
        // After a lost connection or a failed output no later row can land: the table ends.
        if (!CZxCoreBulkBuffer::CanSendAfter(e))
            throw;
        ReportRowFailure(call, e, call.pMap->DescribeKey([&](int nSrc) { return row.GetValue(nSrc); }, false));
    }
}

void CZxCoreRowCopy::CheckRowsRead(CCall& call)
{
    // A stopped or broken-off reading is expected to fall short, so it is not compared.
    if (!call.bReadToEnd || call.nRead == call.nCounted)
        return;
    call.nResult = OR_FINISHED_WITH_ERRORS;
    CString strText;
    if (call.IsRanged())
        strText.Format(u"Table '%s', rows %ld to %ld: the source counted %ld rows, but %ld were read.",
                       call.table.GetName(), call.nChunkStart + 1, call.nChunkStart + call.nChunkSize, call.nCounted,
                       call.nRead);
    else
        strText = FormatReadMismatch(call.table.GetName(), call.nCounted, call.nRead);
    m_host.WriteError(strText);
}

void CZxCoreRowCopy::ReportTableFailure(CCall& call, const CZxException& e)
{
    // The error class decides how far the failure reaches: failed output goes to FailRun, while
    // the other classes are written as an error of this table.
    switch (e.GetErrorClass())
    {
    case CZxException::ErrorClass::OutputFailed:
        m_host.FailRun(e.GetErrMessage());
        break;
    case CZxException::ErrorClass::ConnectionLost:
    {
        CString strText;
        strText.Format(u"The rows of table '%s' stopped after %ld rows read: the connection was lost (SQLSTATE %s). %s",
                       call.table.GetName(), call.nRead, e.GetSqlState(), e.GetErrMessage());
        m_host.WriteError(strText);
        break;
    }
    default:
        m_host.WriteError(e.GetErrMessage());
        break;
    }
}

void CZxCoreRowCopy::ReportRowFailure(CCall& call, const CZxException& e, const CString& strKey)
{
    call.nResult = OR_FINISHED_WITH_ERRORS;
    CString strText = e.GetErrMessage();
    // The key is added when there is one, so a row without a describable key is reported with the
    // bare error.
    if (!strKey.IsEmpty())
        strText.AppendFormat(u" | Source key field with an error - %s", strKey);
    m_host.WriteError(strText);
}

void CZxCoreRowCopy::AddAccepted(CCall& call, int nRows)
{
    call.nAccepted += nRows;
    CountWritten(call);
}

// Works from running totals, so it may be called at any time without counting a row twice. With
// 120 rows accepted, 20 kept back and 90 already counted, 10 are new; a second call then finds 0
// and returns.
void CZxCoreRowCopy::CountWritten(CCall& call)
{
    const long nKeptBack = call.pDst != nullptr ? call.pDst->GetRowsKeptBack() : 0;
    const long nNew = call.nAccepted - nKeptBack - call.nInserted;
    if (nNew <= 0)
        return;
    call.nInserted += nNew;
    m_host.AddCountInsertedDst(static_cast<int>(nNew));
}

void CZxCoreRowCopy::AdvanceProgress(CCall& call)
{
    int nPercent = 0;
    if (call.bChunk)
    {
        // The slot's share is measured against the whole table: 2500 rows done by one slot out of
        // 10000 are 25 percent, whatever the chunk size. Multiplying by 100LL keeps the product
        // from overflowing where long has 32 bits, which would happen above 21474836 rows.
        const long nDone = ++m_arrChunkCounts[static_cast<std::size_t>(call.nSlot)].nRecords;
        nPercent = m_nChunkedFiltered > 0 ? static_cast<int>(nDone * 100LL / m_nChunkedFiltered) : 0;
    }
    else
        nPercent = static_cast<int>(call.nRead * 100LL / call.nSourceCount);
    // Progress is passed on when the whole percent rises, not on every row: with 1000 rows, rows 1
    // to 9 stay at 0 and row 10 reports 1.
    if (nPercent <= call.nLastPercent)
        return;
    call.nLastPercent = nPercent;
    if (call.bChunk)
    {
        // Stored before the report is told, since that call carries no number of its own.
        m_arrChunkCounts[static_cast<std::size_t>(call.nSlot)].nPercent = nPercent;
        m_host.SetProgressOperation();
    }
    else
        m_host.SetProgressOperation(nPercent);
}

// Also written for a table that failed, with the counts reached so far. The time is cut to whole
// seconds, so 1.9 seconds show as 1.
void CZxCoreRowCopy::WriteSummary(CCall& call)
{
    const auto nSeconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - call.start);
    m_host.WriteMessage(FormatSourceSummary(nSeconds.count(), call.nRecordsTotal, call.nRecordsFiltered));
    m_host.WriteMessage(FormatCountsSummary(call.table, call.nInserted, call.nUpdated));
}
