/*
 * Runs one table copy on a worker thread. The base's Start leads to Run, which hands the stored
 * parameters to the copier and marks the table processed on both ways out. The mark is set before
 * the base stores the result and signals the finish.
 */
#include "CZxCopyTableDataThread.h"

#include "CZxFrameworkException.h"
#include "CZxTableInfo.h"
#include "IZxCoreTableCopier.h"

CZxCopyTableDataThread::CZxCopyTableDataThread(IZxCoreTableCopier* pCopier, CZxTableInfo* pTable, int nSlot)
    : m_pCopier(pCopier), m_pTable(pTable), m_nSlot(nSlot)
{
}

CZxCopyTableDataThread::CZxCopyTableDataThread(IZxCoreTableCopier* pCopier, CZxTableInfo* pTable, int nSlot,
                                               long nChunkStart, int nChunkSize, const CString& strExtra)
    : m_pCopier(pCopier), m_pTable(pTable), m_nSlot(nSlot), m_bChunk(1), m_nChunkStart(nChunkStart),
      m_nChunkSize(nChunkSize), m_strExtra(strExtra)
{
}

CZxCopyTableDataThread::~CZxCopyTableDataThread()
{
    // After this destructor body the virtual Run would resolve to the base's version, and
    // m_strExtra would be gone.
    WaitForEnd();
}

int CZxCopyTableDataThread::Run()
{
    int nResult = OR_FAILURE;
    try
    {
        // Thrown inside the try block, so a missing copier still gets the table marked.
        if (m_pCopier == nullptr)
            throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"No table copy to run.");
        nResult = m_pCopier->CopyTableData(m_pTable, m_nSlot, m_bChunk, m_nChunkStart, m_nChunkSize, m_strExtra);
    }
    catch (...)
    {
        MarkProcessed();
        throw;
    }
    MarkProcessed();
    return nResult;
}

void CZxCopyTableDataThread::MarkProcessed()
{
    if (m_pTable != nullptr)
        m_pTable->SetProcessed(1);
}
