#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "CZxCoreRowCopy.h"
#include "run/IZxCoreRowCopyHost.h"
#include "workers/IZxCoreTableCopier.h"

class IZxCoreRun;

// The engine's own row copy of a run: the row copy over the run's connections,
// caches, counters and outputs, and the worker modes of the data pass.
class CZxCoreDriverRowCopy : public IZxCoreTableCopier, private IZxCoreRowCopyHost
{
public:
    // Told before the rows of table i of n start (chunk mode), so the pass can set its band.
    using CTableStart = std::function<void(std::size_t i, std::size_t n)>;
    // Chunk workers start this far apart, so that their ranged queries do not all reach the
    // source at the same moment.
    static constexpr std::chrono::milliseconds CHUNK_START_DELAY{300};

    explicit CZxCoreDriverRowCopy(IZxCoreRun& run);

    OperationResult CopyTableData(CZxTableInfo* pTable, int nSlot, int bChunk, long nChunkStart, int nChunkSize,
                                  const CString& strExtra) override;
    // The whole table on slot 0 with each plain insert told to the observer.
    OperationResult CopyTableDataEx(CZxTableInfo* pTable, IZxCoreInsertObserver& observer);
    // The data pass on the run's worker threads: whole tables when bChunkTable is 0, else each
    // table split into chunks. Returns 0 or 2.
    OperationResult CopyTablesOnWorkers(const std::vector<CZxTableInfo*>& tables, int nThreads, int bChunkTable,
                                        const CTableStart& onTableStart);

private:
    CZxDatabaseInfo* GetTargetStructure() override;
    CZxTableInfo* FindTableInfoSrc(CZxTableInfo* pTable) override;
    DBTypes GetDBTypeSrc() override;
    DBTypes GetDBTypeDst() override;
    CZxDatabaseConnection* GetConnectionSrc(int nSlot) override;
    CZxDatabaseConnection* GetConnectionDst(int nSlot) override;
    CZxTable* GetTableSrc(CZxTableInfo* pTable, int nSlot) override;
    CZxTable* GetTableDst(CZxTableInfo* pTable, int nSlot) override;
    CZxRecordset* GetRecordsetDst(CZxTable* pTable, DBTypes nDBType, int nSlot, CZxFilterInfo* pFilter) override;
    void FreeRecordsetDst(int nSlot) override;
    int GetStopRequest() override;
    void AddCountInsertedDst(int nCount) override;
    void AddCountUpdatedDst(int nCount) override;
    void AddCountDeletedDst(int nCount) override;
    void WriteError(const CString& strText) override;
    void WriteMessage(const CString& strText) override;
    void FailRun(const CString& strError) override;
    void SetProgressOperationRange(int nLow, int nHigh) override;
    void SetProgressOperation(int nPercent) override;
    void SetProgressOperation() override;
    CString GetRunTimestamp() override;

    IZxCoreRun& m_run;
    CZxCoreRowCopy m_copy;
};
