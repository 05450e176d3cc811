#include "CZxCoreDriverRowCopy.h"

#include "CZxCoreClassFactory.h"
#include "CZxCoreCopy.h"
#include "CZxCoreWorkerPass.h"

CZxCoreDriverRowCopy::CZxCoreDriverRowCopy(CZxCoreCopy& driver) : m_driver(driver), m_copy(*this)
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

OperationResult CZxCoreDriverRowCopy::CopyTablesOnWorkers(const std::vector<CZxTableInfo*>& tables, int nThreads,
                                                          int bChunkTable, const CTableStart& onTableStart)
{
    const DBTypes nSrcType = m_driver.GetSourceDBType();
    CZxCoreWorkerPass pass(*this, m_copy, nThreads, [nSrcType] { return g_ClassFactory.ReadsKeyRanges(nSrcType) != FALSE; },
                           CHUNK_START_DELAY);
    if (!bChunkTable)
        return pass.RunWholeTables(tables);
    OperationResult nResult = OR_SUCCESS;
    for (std::size_t i = 0; i < tables.size() && !m_driver.GetStopRequest(); ++i)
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
    return m_driver.GetTarget();
}

CZxTableInfo* CZxCoreDriverRowCopy::FindTableInfoSrc(CZxTableInfo* pTable)
{
    return m_driver.FindTableInfoSrc(pTable);
}

DBTypes CZxCoreDriverRowCopy::GetDBTypeSrc()
{
    return m_driver.GetSourceDBType();
}

DBTypes CZxCoreDriverRowCopy::GetDBTypeDst()
{
    return m_driver.GetDestinationDBType();
}

CZxDatabaseConnection* CZxCoreDriverRowCopy::GetConnectionSrc(int nSlot)
{
    return m_driver.GetSourceConnection(nSlot);
}

CZxDatabaseConnection* CZxCoreDriverRowCopy::GetConnectionDst(int nSlot)
{
    return m_driver.GetDestinationConnection(nSlot);
}

CZxTable* CZxCoreDriverRowCopy::GetTableSrc(CZxTableInfo* pTable, int nSlot)
{
    CZxCoreSlotCache& cache = m_driver.GetCache();
    CZxTableSet* pTableSet = cache.GetTableSetSrc(pTable, nSlot);
    return pTableSet != nullptr ? cache.GetTableSrc(pTable, pTableSet, nSlot) : nullptr;
}

CZxTable* CZxCoreDriverRowCopy::GetTableDst(CZxTableInfo* pTable, int nSlot)
{
    CZxCoreSlotCache& cache = m_driver.GetCache();
    CZxTableSet* pTableSet = cache.GetTableSetDst(pTable, nSlot);
    return pTableSet != nullptr ? cache.GetTableDst(pTable, pTableSet, nSlot) : nullptr;
}

CZxRecordset* CZxCoreDriverRowCopy::GetRecordsetDst(CZxTable* pTable, DBTypes nDBType, int nSlot,
                                                    CZxFilterInfo* pFilter)
{
    return m_driver.GetCache().GetRecordsetDst(pTable, nDBType, nSlot, pFilter);
}

void CZxCoreDriverRowCopy::FreeRecordsetDst(int nSlot)
{
    m_driver.GetCache().FreeMapRecordsetDst(nSlot);
}

int CZxCoreDriverRowCopy::GetStopRequest()
{
    return m_driver.GetStopRequest();
}

void CZxCoreDriverRowCopy::AddCountInsertedDst(int nCount)
{
    m_driver.AddCountInsertedDst(nCount);
}

void CZxCoreDriverRowCopy::AddCountUpdatedDst(int nCount)
{
    m_driver.AddCountUpdatedDst(nCount);
}

void CZxCoreDriverRowCopy::AddCountDeletedDst(int nCount)
{
    m_driver.AddCountDeletedDst(nCount);
}

void CZxCoreDriverRowCopy::WriteError(const CString& strText)
{
    m_driver.WriteError(strText);
}

void CZxCoreDriverRowCopy::WriteMessage(const CString& strText)
{
    m_driver.WriteMessage(strText);
}

void CZxCoreDriverRowCopy::FailRun(const CString& strError)
{
    m_driver.GetReport().FailRun(strError);
}

void CZxCoreDriverRowCopy::SetProgressOperationRange(int nLow, int nHigh)
{
    m_driver.GetReport().SetProgressOperationRange(nLow, nHigh);
}

void CZxCoreDriverRowCopy::SetProgressOperation(int nPercent)
{
    m_driver.GetReport().SetProgressOperation(nPercent);
}

void CZxCoreDriverRowCopy::SetProgressOperation()
{
    m_driver.GetReport().SetProgressOperation();
}

CString CZxCoreDriverRowCopy::GetRunTimestamp()
{
    return m_driver.GetRunTimestamp();
}
