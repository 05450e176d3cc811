#pragma once
#include <array>
#include <functional>
#include <memory>
#include <mutex>

#include "CString.h"
#include "DBTypes.h"
#include "workers/IZxCoreTableCopier.h"

class CZxChunkedRows;
class CZxCoreColumnMap;
class CZxCoreDiffScript;
class CZxCoreRowPipe;
class CZxException;
class CZxFilterInfo;
class CZxRecordset;
class CZxTable;
class CZxTableInfo;
class IZxCoreInsertObserver;
class IZxCoreRowCopyHost;
class IZxCoreSourceRow;

// Moves the rows of one target table, or of one chunk of it, from the source to the destination
// through the backend objects of a worker slot: plain inserts, bulk batches, or in a
// synchronisation run a match by key that inserts or updates. One object serves a whole run;
// workers call it at once on distinct slots.
class CZxCoreRowCopy : public IZxCoreTableCopier
{
public:
    static constexpr int SLOT_COUNT = 16;

    // Rows one table's chunk workers read and wrote together.
    struct CTableCounts
    {
        long nRead = 0;
        long nInserted = 0;
        long nUpdated = 0;
    };

    explicit CZxCoreRowCopy(IZxCoreRowCopyHost& host);
    ~CZxCoreRowCopy() override;
    CZxCoreRowCopy(const CZxCoreRowCopy&) = delete;
    CZxCoreRowCopy& operator=(const CZxCoreRowCopy&) = delete;

    // Result 0, 1 (failure: nothing more could be read), 2 (rows failed, the rest went on, or
    // the rows read differ from the rows counted) or 3 (stopped). Outside chunk mode the call
    // reports its own start and summary. A chunk of row count 0 is the whole table.
    OperationResult CopyTableData(CZxTableInfo* pTable, int nSlot, int bChunk, long nChunkStart, int nChunkSize,
                                  const CString& strExtra) override;

    // The whole table on slot 0, as CopyTableData, with each plain insert told to the observer;
    // rows go one at a time so that each is told.
    OperationResult CopyTableDataEx(CZxTableInfo* pTable, IZxCoreInsertObserver& observer);

    // Before the chunk workers of a table start: the table's filtered row count (the base of
    // their progress) and fresh per-slot progress and counts.
    void BeginChunkedTable(long nRecordsFiltered);
    // After they all ended: what they wrote together.
    CTableCounts GetChunkedTableCounts() const;
    // While a table's chunks go to a destination that takes them in chunk order: where each
    // ranged chunk writes its rows, told when its chunk ends; null otherwise. Set before the
    // workers start and cleared after they all ended.
    void SetChunkedRows(CZxChunkedRows* pChunkedRows) { m_pChunkedRows = pChunkedRows; }

    // "Copying data for table '%s'.", or "Synchronizing data in table '%s'." in a
    // synchronisation run for a table that synchronises.
    CString GetStartMessage(CZxTableInfo& table) const;
    // Whether this run synchronises the table row by row (else its rows are plain inserts).
    bool IsSynchronized(CZxTableInfo& table) const;
    // The first summary line of a table: the elapsed time, " Total source records: n." and,
    // when a filter left fewer, " Filtered source records: n.".
    static CString FormatSourceSummary(long long nSeconds, long nTotal, long nFiltered);
    // The error of a table whose rows read differ from the rows the source counted for it.
    static CString FormatReadMismatch(const CString& strTable, long nCounted, long nRead);
    // The second: " Inserted: n." and, for a table that synchronises updates, " Updated: n.".
    static CString FormatCountsSummary(const CZxTableInfo& table, long nInserted, long nUpdated);

private:
    struct CCall;

    OperationResult CopyTable(CCall& call);
    OperationResult CopyRows(CCall& call);
    void CountTable(CCall& call);
    std::unique_ptr<CZxRecordset> OpenSource(CCall& call, CZxTable& srcTable);
    CZxRecordset* OpenDestination(CCall& call, CZxTable& dstTable);
    void RunRowLoop(CCall& call, CZxRecordset& src, CZxTable& srcTable, CZxRecordset& dst, CZxTable& dstTable);
    // Walks the source's rows page by page, fnRow on each current row, until the rows end or
    // fnRow answers false; true when fnRow ended the walk.
    bool ForEachSourceRow(CCall& call, CZxRecordset& src, CZxTable& srcTable, const std::function<bool()>& fnRow);
    // Reads and writes each row in turn; true when stopped.
    bool CopyInTurn(CCall& call, CZxRecordset& src, CZxTable& srcTable);
    // Writes the rows the pipe's reader reads meanwhile; true when stopped.
    bool CopyReadAhead(CCall& call, CZxCoreRowPipe& pipe);
    // The pipe's reader: the source's rows, the values the map takes, into the pipe.
    void ReadIntoPipe(CCall& call, CZxRecordset& src, CZxTable& srcTable, CZxCoreRowPipe& pipe);
    // One row written and counted, unless a stop was asked for; false when stopped.
    bool TakeRow(CCall& call, IZxCoreSourceRow& row, CZxRecordset* pSrc);
    // The rows of the call end: the last bulk is sent and the destination told (EndRows).
    void EndRows(CCall& call, CZxRecordset& dst);
    CZxCoreDiffScript* GetDiffScript();
    // pSrc: the recordset standing on the row, for a synchronisation and an observer, which
    // read it themselves; null for a row read ahead.
    void WriteRow(CCall& call, IZxCoreSourceRow& row, CZxRecordset* pSrc);
    void ReportRowFailure(CCall& call, const CZxException& e, const CString& strKey);
    // The rows read held against the rows counted, once the reading came to its end: a
    // difference no reported error explains is an error of its own.
    void CheckRowsRead(CCall& call);
    // A failure that ended the table: a failed output ends the run, a lost connection is named
    // with its state, anything else is reported as it is.
    void ReportTableFailure(CCall& call, const CZxException& e);
    // Rows the destination took; they count as inserted as soon as it has written them.
    void AddAccepted(CCall& call, int nRows);
    // Counts the accepted rows the destination no longer keeps back.
    void CountWritten(CCall& call);
    void AdvanceProgress(CCall& call);
    void WriteSummary(CCall& call);

    IZxCoreRowCopyHost& m_host;
    std::once_flag m_diffScriptOnce;
    std::unique_ptr<CZxCoreDiffScript> m_pDiffScript;
    // Chunk mode: one slot's rows done, percent done and rows written. Each is touched only by
    // the worker of its slot while workers run, and sits on a cache line of its own, since the
    // rows done move with every row: slots sharing a line would pass it between the workers'
    // cores on every row and make them wait on each other.
    struct alignas(64) CSlotCounts
    {
        long nRecords = 0;
        int nPercent = 0;
        long nInserted = 0;
        long nUpdated = 0;
    };
    long m_nChunkedFiltered = 0;
    CZxChunkedRows* m_pChunkedRows = nullptr;
    std::array<CSlotCounts, SLOT_COUNT> m_arrChunkCounts{};
};
