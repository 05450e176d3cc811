/*
 * Joins the row copy to a run from both sides. Copy calls go through this object to m_copy, which
 * comes back through the private host methods for tables, connections, counters and messages;
 * these pass the request on to m_run, its slot cache or its report. CopyTablesOnWorkers closes the
 * loop: the worker pass receives this object as the copier to call and m_copy for the state of a
 * chunked table.
 */
#include "CZxCoreDriverRowCopy.h"

#include "CZxDatabaseConnectionInfo.h"
#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreCopyReport.h"
#include "run/CZxCoreSlotCache.h"
#include "CZxCoreWorkerPass.h"
#include "run/IZxCoreRun.h"

// The row copy's constructor just binds the host reference, so no host method runs on this object
// while it is still being built.
CZxCoreDriverRowCopy::CZxCoreDriverRowCopy(IZxCoreRun& run) : m_run(run), m_copy(*this)
{
}

OperationResult CZxCoreDriverRowCopy::CopyTableData(CZxTableInfo* pTable, int nSlot, int bChunk, long nChunkStart,
                                                    int nChunkSize, const CString& strExtra)
{
    return m_copy.CopyTableData(pTable, nSlot, bChunk, nChunkStart, nChunkSize, strExtra);
}

OperationResult CZxCoreDriverRowCopy::CopyTableDataEx(CZxTableInfo* pTable, IZxCoreInsertObserver& observer)
{
    return m_copy.CopyTableDataEx(pTable, observer);
}

// In chunk mode a table that ends with anything but success turns the result into
// OR_FINISHED_WITH_ERRORS, and the next table still runs. An empty list gives OR_SUCCESS.
OperationResult CZxCoreDriverRowCopy::CopyTablesOnWorkers(const std::vector<CZxTableInfo*>& tables, int nThreads,
                                                          int bChunkTable, const CTableStart& onTableStart)
{
    const DBTypes nSrcType = m_run.GetSourceDBType();
    CZxCoreWorkerPass pass(*this, m_copy, nThreads, [nSrcType] { return g_ClassFactory.ReadsKeyRanges(nSrcType) != FALSE; },
                           CHUNK_START_DELAY);
    // This has to be set before the pass runs, since a file takes its rows in one sequence
    // whichever worker read them.
    if (m_run.GetDestinationInfo() != nullptr && m_run.GetDestinationInfo()->IsFileWriter())
        pass.SetOrderedDestination();
    if (!bChunkTable)
        return pass.RunWholeTables(tables);
    OperationResult nResult = OR_SUCCESS;
    // The stop request is looked at between tables here; within a table the row copy asks for it
    // before each row.
    for (std::size_t i = 0; i < tables.size() && !m_run.GetStopRequest(); ++i)
    {
        if (onTableStart)
            onTableStart(i, tables.size());
        if (pass.RunChunkedTables({tables[i]}) != OR_SUCCESS)
            nResult = OR_FINISHED_WITH_ERRORS;
    }
    return nResult;
}

CZxDatabaseInfo* CZxCoreDriverRowCopy::GetTargetStructure()
{
    return m_run.GetTarget();
}

CZxTableInfo* CZxCoreDriverRowCopy::FindTableInfoSrc(CZxTableInfo* pTable)
{
    return m_run.FindTableInfoSrc(pTable);
}

DBTypes CZxCoreDriverRowCopy::GetDBTypeSrc()
{
    return m_run.GetSourceDBType();
}

DBTypes CZxCoreDriverRowCopy::GetDBTypeDst()
{
    return m_run.GetDestinationDBType();
}

CZxDatabaseConnection* CZxCoreDriverRowCopy::GetConnectionSrc(int nSlot)
{
    return m_run.GetSourceConnection(nSlot);
}

CZxDatabaseConnection* CZxCoreDriverRowCopy::GetConnectionDst(int nSlot)
{
    return m_run.GetDestinationConnection(nSlot);
}

CZxTable* CZxCoreDriverRowCopy::GetTableSrc(CZxTableInfo* pTable, int nSlot)
{
    // The table hangs on its table set, so the set is fetched first. A null from either step
    // reaches CopyRows, which reports the table as one that could not be opened.
    CZxCoreSlotCache& cache = m_run.GetCache();
    CZxTableSet* pTableSet = cache.GetTableSetSrc(pTable, nSlot);
    return pTableSet != nullptr ? cache.GetTableSrc(pTable, pTableSet, nSlot) : nullptr;
}

CZxTable* CZxCoreDriverRowCopy::GetTableDst(CZxTableInfo* pTable, int nSlot)
{
    CZxCoreSlotCache& cache = m_run.GetCache();
    CZxTableSet* pTableSet = cache.GetTableSetDst(pTable, nSlot);
    return pTableSet != nullptr ? cache.GetTableDst(pTable, pTableSet, nSlot) : nullptr;
}

CZxRecordset* CZxCoreDriverRowCopy::GetRecordsetDst(CZxTable* pTable, DBTypes nDBType, int nSlot,
                                                    CZxFilterInfo* pFilter)
{
    return m_run.GetCache().GetRecordsetDst(pTable, nDBType, nSlot, pFilter);
}

void CZxCoreDriverRowCopy::FreeRecordsetDst(int nSlot)
{
    m_run.GetCache().FreeMapRecordsetDst(nSlot);
}

int CZxCoreDriverRowCopy::GetStopRequest()
{
    return m_run.GetStopRequest();
}

void CZxCoreDriverRowCopy::AddCountInsertedDst(int nCount)
{
    m_run.AddCountInsertedDst(nCount);
}

void CZxCoreDriverRowCopy::AddCountUpdatedDst(int nCount)
{
    m_run.AddCountUpdatedDst(nCount);
}

void CZxCoreDriverRowCopy::AddCountDeletedDst(int nCount)
{
    m_run.AddCountDeletedDst(nCount);
}

void CZxCoreDriverRowCopy::WriteError(const CString& strText)
{
    m_run.WriteError(strText);
}

void CZxCoreDriverRowCopy::WriteMessage(const CString& strText)
{
    m_run.WriteMessage(strText);
}

void CZxCoreDriverRowCopy::FailRun(const CString& strError)
{
    m_run.GetReport().FailRun(strError);
}

void CZxCoreDriverRowCopy::SetProgressOperationRange(int nLow, int nHigh)
{
    m_run.GetReport().SetProgressOperationRange(nLow, nHigh);
}

void CZxCoreDriverRowCopy::SetProgressOperation(int nPercent)
{
    m_run.GetReport().SetProgressOperation(nPercent);
}

// Used in chunk mode, where one slot's percent is not the table's; a table copied outside chunk
// mode passes its number.
void CZxCoreDriverRowCopy::SetProgressOperation()
{
    m_run.GetReport().SetProgressOperation();
}

CString CZxCoreDriverRowCopy::GetRunTimestamp()
{
    return m_run.GetRunTimestamp();
}
