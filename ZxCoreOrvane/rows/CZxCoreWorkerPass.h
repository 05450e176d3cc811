#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CZxCoreRowCopy;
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
    void FreeRecordsets();

    IZxCoreRowCopyHost& m_host;
    CZxCoreRowCopy& m_copy;
    int m_nThreads;
    CReadsRanges m_readsRanges;
    std::chrono::milliseconds m_chunkStartDelay;
};
