/*
 * Keeps the table sets, tables and destination recordset that each worker slot has opened, so that
 * a later request for the same name gets the same object back. Source and destination have
 * separate maps within a slot, and a slot holds one destination recordset at a time. The cache
 * owns all it returns: the pointers are borrowed and end with the matching free or forget call.
 * Nothing here locks, so a slot belongs to one worker at a time, and calls that go through all
 * slots need the workers to be at rest. Objects are released in the order recordset, table, table
 * set.
 */
#include "CZxCoreSlotCache.h"

#include <algorithm>

#include "kinds/CZxCoreClassFactory.h"
#include "CZxException.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"
#include "IZxCoreRun.h"

CZxCoreSlotCache::CZxCoreSlotCache(IZxCoreRun& run) : m_run(run)
{
}

CZxCoreSlotCache::~CZxCoreSlotCache()
{
    FreeMapRecordsetDst();
    FreeTableMap();
}

int CZxCoreSlotCache::SlotCount(int nThreadsCount)
{
    // A count of 0 or less still gives one slot, and a count above MAX_SLOTS is cut to it, so that
    // slot numbers below the result pass FindSlot.
    return std::clamp(nThreadsCount, 1, MAX_SLOTS);
}

CZxCoreSlotCache::CSlot* CZxCoreSlotCache::FindSlot(int nSlot)
{
    return nSlot >= 0 && nSlot < MAX_SLOTS ? &m_slots[nSlot] : nullptr;
}

CZxTableSet* CZxCoreSlotCache::GetTableSet(CSide& side, const CString& strName, int nSlot, DBRoles nRole)
{
    const CKey key(strName.GetString());
    // The name alone is the key, which suffices because each slot and side has its own map, and a
    // slot's connection is chosen by the same slot number.
    if (const auto found = side.tableSets.find(key); found != side.tableSets.end())
        return found->second.get();
    const bool bSource = nRole == DBR_SOURCE;
    CZxDatabaseConnection* pConnection =
        bSource ? m_run.GetSourceConnection(nSlot) : m_run.GetDestinationConnection(nSlot);
    const DBTypes nDBType = bSource ? m_run.GetSourceDBType() : m_run.GetDestinationDBType();
    try
    {
        std::unique_ptr<CZxTableSet> pTableSet(g_ClassFactory.CreateTableSet(pConnection, nDBType));
        // A failure is not remembered, so the next request for this name tries again. The same
        // holds after an exception.
        if (!pTableSet)
            return nullptr;
        return side.tableSets.emplace(key, std::move(pTableSet)).first->second.get();
    }
    catch (const CZxException& error)
    {
        m_run.ReportError(error);
        return nullptr;
    }
}

// On a hit pTableSet plays no part: the table stays with the set it was created on. A CZxException
// is reported to the run and becomes null, so callers have to test the result.
CZxTable* CZxCoreSlotCache::GetTable(CSide& side, const CString& strName, CZxTableSet* pTableSet, DBRoles nRole)
{
    const CKey key(strName.GetString());
    if (const auto found = side.tables.find(key); found != side.tables.end())
        return found->second.get();
    const DBTypes nDBType = nRole == DBR_SOURCE ? m_run.GetSourceDBType() : m_run.GetDestinationDBType();
    try
    {
        std::unique_ptr<CZxTable> pTable(g_ClassFactory.CreateTable(strName, pTableSet, nDBType));
        if (!pTable)
            return nullptr;
        return side.tables.emplace(key, std::move(pTable)).first->second.get();
    }
    catch (const CZxException& error)
    {
        m_run.ReportError(error);
        return nullptr;
    }
}

CZxTableSet* CZxCoreSlotCache::GetTableSetSrc(CZxTableInfo* pTable, int nSlot)
{
    CSlot* pSlot = FindSlot(nSlot);
    return pSlot != nullptr && pTable != nullptr ? GetTableSet(pSlot->source, pTable->GetSrcName(), nSlot, DBR_SOURCE)
                                                 : nullptr;
}

CZxTableSet* CZxCoreSlotCache::GetTableSetDst(CZxTableInfo* pTable, int nSlot)
{
    CSlot* pSlot = FindSlot(nSlot);
    return pSlot != nullptr && pTable != nullptr
               ? GetTableSet(pSlot->destination, pTable->GetName(), nSlot, DBR_DESTINATION)
               : nullptr;
}

CZxTable* CZxCoreSlotCache::GetTableSrc(CZxTableInfo* pTable, CZxTableSet* pTableSet, int nSlot)
{
    CSlot* pSlot = FindSlot(nSlot);
    return pSlot != nullptr && pTable != nullptr
               ? GetTable(pSlot->source, pTable->GetSrcName(), pTableSet, DBR_SOURCE)
               : nullptr;
}

CZxTable* CZxCoreSlotCache::GetTableDst(CZxTableInfo* pTable, CZxTableSet* pTableSet, int nSlot)
{
    CSlot* pSlot = FindSlot(nSlot);
    return pSlot != nullptr && pTable != nullptr
               ? GetTable(pSlot->destination, pTable->GetName(), pTableSet, DBR_DESTINATION)
               : nullptr;
}

CZxRecordset* CZxCoreSlotCache::GetRecordsetDst(CZxTable* pTable, DBTypes nDBType, int nSlot, CZxFilterInfo* pFilter)
{
    CSlot* pSlot = FindSlot(nSlot);
    if (pSlot == nullptr || pTable == nullptr)
        return nullptr;
    const CKey key(pTable->GetTableName().GetString());
    // A hit is refreshed and keeps the filter it was created with, as pFilter is read only on
    // creation. To get another filter on the same table, free the slot's recordset first.
    if (pSlot->pRecordset && pSlot->recordsetTable == key)
    {
        pSlot->pRecordset->RefreshRecordset();
        return pSlot->pRecordset.get();
    }
    // The old recordset goes before the new one is created, so the two are never open together in
    // this slot. If the creation throws, the exception reaches the caller and the slot is left
    // empty.
    pSlot->pRecordset.reset();
    pSlot->pRecordset.reset(g_ClassFactory.CreateRecordset(pTable, nDBType, pFilter, 0, 0, 0, CString()));
    pSlot->recordsetTable = key;
    return pSlot->pRecordset.get();
}

void CZxCoreSlotCache::ForgetTableDst(CZxTableInfo* pTable)
{
    if (pTable == nullptr)
        return;
    const CKey key(pTable->GetName().GetString());
    for (CSlot& slot : m_slots)
    {
        // The recordset must go before the table it was opened on. Its stored name may stay
        // behind, because a match also needs a recordset.
        if (slot.pRecordset && slot.recordsetTable == key)
            slot.pRecordset.reset();
        // Only the destination's table is dropped; the table set remains and serves the next
        // GetTableDst.
        slot.destination.tables.erase(key);
    }
}

void CZxCoreSlotCache::FreeSide(CSide& side)
{
    // Tables were created on the table sets, so they go first.
    side.tables.clear();
    side.tableSets.clear();
}

void CZxCoreSlotCache::FreeTableMap()
{
    // A recordset hangs on its table.
    FreeMapRecordsetDst();
    for (CSlot& slot : m_slots)
    {
        FreeSide(slot.source);
        FreeSide(slot.destination);
    }
}

void CZxCoreSlotCache::FreeMapRecordsetDst(int nSlot)
{
    // A slot number out of range is ignored.
    if (CSlot* pSlot = FindSlot(nSlot))
    {
        pSlot->pRecordset.reset();
        pSlot->recordsetTable.clear();
    }
}

void CZxCoreSlotCache::FreeMapRecordsetDst()
{
    for (int nSlot = 0; nSlot < MAX_SLOTS; ++nSlot)
        FreeMapRecordsetDst(nSlot);
}
