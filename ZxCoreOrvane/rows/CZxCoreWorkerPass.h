#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CZxCoreChunkPlan;
class CZxCoreRowCopy;
class CZxCoreTableWorkers;
class CZxException;
class CZxTableInfo;
class IZxCoreRowCopyHost;

// The data pass of a run with worker threads: whole tables on workers of their own once the
// tables they reference are done, or each table in turn split into chunks of its rows over the
// workers. The run's own thread starts the workers and waits for them.
class CZxCoreWorkerPass
{
public:
    // Whether the source of a table reads row ranges over a stable key order.
    using CReadsRanges = std::function<bool()>;

    CZxCoreWorkerPass(IZxCoreRowCopyHost& host, CZxCoreRowCopy& copy, int nThreads, CReadsRanges readsRanges,
                      std::chrono::milliseconds chunkStartDelay);

    // The destination is one ordered stream (a script): a table's chunks go into it in chunk
    // order through what its recordset offers (CZxChunkedRows), each chunk a whole number of
    // the statements one writer would write, so that the stream is the one a single worker
    // writes; the workers start at once, in table order.
    void SetOrderedDestination() { m_bOrderedDestination = true; }

    // Tables in copy order; each returns 0 or 2 (the stop request is the run's to see).
    OperationResult RunWholeTables(const std::vector<CZxTableInfo*>& tables);
    OperationResult RunChunkedTables(const std::vector<CZxTableInfo*>& tables);

    // The quoted source names of the key that orders a chunked read: the source table's
    // shortest key (primary key, else the smallest unique index), each column's field found in
    // the target table by its ID. Empty when the source table has no such key.
    static CString BuildKeyColumns(CZxTableInfo& table, CZxTableInfo* pSrcTable);
    // Whether the table's rows are moved by the row copy at all: copied and not only
    // synchronised by deletion.
    static bool TakesRows(const CZxTableInfo& table);

private:
    OperationResult RunChunkedTable(CZxTableInfo& table);
    // The chunks of a table into an ordered destination: the rows each wrote go in as the chunks
    // before them are in; nWritten the rows that went in.
    OperationResult RunOrderedChunks(CZxTableInfo& table, const CZxCoreChunkPlan& plan, const CString& strKeyColumns,
                                     CZxCoreTableWorkers& workers, long& nWritten);
    // Rows of the statements one writer of the table writes at once: a chunk holds whole ones.
    long long RowsPerStatement(const CZxTableInfo& table);
    // A failure to put rows into the destination: a failed output ends the run.
    void ReportWriteFailure(const CZxException& e);
    void FreeRecordsets();

    IZxCoreRowCopyHost& m_host;
    CZxCoreRowCopy& m_copy;
    int m_nThreads;
    CReadsRanges m_readsRanges;
    std::chrono::milliseconds m_chunkStartDelay;
    bool m_bOrderedDestination = false;
};
