/*
 * Serves a row copy from memory: table objects and the destination recordset are made on first use
 * in a slot and handed out again on later calls. Counters, flags and outputs are shared by the
 * slots, so they are atomic or guarded by m_outputLock, while a slot's own contents have no lock
 * and must be used by one thread at a time. Construction registers the memory kinds, and
 * destruction puts the default kinds back.
 */
#include "CRowCopyTestHost.h"

#include "CMemoryKind.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxTableInfo.h"
#include "kinds/ZxCoreOrvane.h"

CRowCopyTestHost::CRowCopyTestHost(DBTypes nSrcType, DBTypes nDstType) : m_nSrcType(nSrcType), m_nDstType(nDstType)
{
    // The engine's texts (start messages).
    ZxCoreInit(CString());
    g_ClassFactory.RegisterKind(std::make_shared<CMemoryKind>(nSrcType));
    g_ClassFactory.RegisterKind(std::make_shared<CMemoryKind>(nDstType));
    g_ClassFactory.RegisterKind(std::make_shared<CMemoryKind>(DB_TEST_KIND));
}

CRowCopyTestHost::~CRowCopyTestHost()
{
    // Recordsets go first, while the table objects and the memory kinds are still in place.
    for (CSlot& slot : m_slots)
        slot.pRecordset.reset();
    g_ClassFactory.RestoreDefaultKinds();
}

std::vector<CString> CRowCopyTestHost::GetErrors() const
{
    std::lock_guard guard(m_outputLock);
    return m_errors;
}

std::vector<CString> CRowCopyTestHost::GetMessages() const
{
    std::lock_guard guard(m_outputLock);
    return m_messages;
}

CZxTableInfo* CRowCopyTestHost::FindTableInfoSrc(CZxTableInfo* pTable)
{
    return m_sourceStructure.FindTableBySrcName(pTable->GetSrcName());
}

CZxDatabaseConnection* CRowCopyTestHost::GetConnectionSrc(int)
{
    return &m_srcConnection;
}

CZxDatabaseConnection* CRowCopyTestHost::GetConnectionDst(int)
{
    return &m_dstConnection;
}

CZxTable* CRowCopyTestHost::GetTable(std::map<std::u16string, std::unique_ptr<CMemoryTableObject>>& tables,
                                     CMemoryDatabase& database, const CString& strName)
{
    // The lookup itself adds an empty entry, so a name missing from the database gives null now
    // and is searched again on the next call.
    auto& pObject = tables[std::u16string(strName.GetString())];
    if (!pObject)
    {
        auto pTable = database.FindTable(strName);
        if (!pTable)
            return nullptr;
        pObject = std::make_unique<CMemoryTableObject>(pTable);
    }
    return pObject.get();
}

CZxTable* CRowCopyTestHost::GetTableSrc(CZxTableInfo* pTable, int nSlot)
{
    return GetTable(m_slots[static_cast<std::size_t>(nSlot)].source, *m_pSource, pTable->GetSrcName());
}

CZxTable* CRowCopyTestHost::GetTableDst(CZxTableInfo* pTable, int nSlot)
{
    return GetTable(m_slots[static_cast<std::size_t>(nSlot)].destination, *m_pDestination, pTable->GetName());
}

CZxRecordset* CRowCopyTestHost::GetRecordsetDst(CZxTable* pTable, DBTypes, int nSlot, CZxFilterInfo* pFilter)
{
    CSlot& slot = m_slots[static_cast<std::size_t>(nSlot)];
    // A slot keeps one recordset: asking for another table replaces it. pFilter is used only where
    // the memory recordset is made below, not on reuse.
    if (slot.pRecordset && slot.pRecordsetTable == pTable)
    {
        slot.pRecordset->RefreshRecordset();
        return slot.pRecordset.get();
    }
    auto& table = dynamic_cast<CMemoryTableObject&>(*pTable);
    if (m_makeDestination)
        slot.pRecordset = m_makeDestination(table);
    else
        slot.pRecordset = std::make_unique<CMemoryRecordset>(table, pFilter);
    slot.pRecordsetTable = pTable;
    return slot.pRecordset.get();
}

void CRowCopyTestHost::FreeRecordsetDst(int nSlot)
{
    m_slots[static_cast<std::size_t>(nSlot)].pRecordset.reset();
}

int CRowCopyTestHost::GetStopRequest()
{
    // Checked only when someone asks, so more rows than the limit may land first; once set, the
    // flag stays set.
    if (m_nStopAfter > 0 && m_nInserted >= m_nStopAfter)
        m_bStop = 1;
    return m_bStop;
}

void CRowCopyTestHost::WriteError(const CString& strText)
{
    std::lock_guard guard(m_outputLock);
    m_errors.push_back(strText);
}

void CRowCopyTestHost::FailRun(const CString& strError)
{
    // The exchange lets one caller through: when two workers fail at once, one error is written
    // and the other dropped.
    if (m_bRunFailed.exchange(true))
        return;
    m_bStop = 1;
    WriteError(strError);
}

void CRowCopyTestHost::WriteMessage(const CString& strText)
{
    std::lock_guard guard(m_outputLock);
    m_messages.push_back(strText);
}
