#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "CString.h"
#include "DBTypes.h"

class IZxCoreRun;
class CZxFilterInfo;
class CZxRecordset;
class CZxTable;
class CZxTableInfo;
class CZxTableSet;

// Backend objects of a run kept per worker slot: table sets and table objects of both sides, and
// the destination recordsets. Slot 0 works on the run's main connections, slot s (1 to 15) on
// the s-th extra connection of each side. An object is made through the class factory on first
// request and kept until freed. Each slot is used by one thread at a time, so a slot's maps take
// no lock; loops over all slots run over SlotCount, so a stored threads count of any value never
// reaches past the arrays.
class CZxCoreSlotCache
{
public:
    static constexpr int MAX_SLOTS = 16;

    explicit CZxCoreSlotCache(IZxCoreRun& run);
    CZxCoreSlotCache(const CZxCoreSlotCache&) = delete;
    CZxCoreSlotCache& operator=(const CZxCoreSlotCache&) = delete;
    ~CZxCoreSlotCache();

    // The number of slots a threads count uses: at least 1, at most 16.
    static int SlotCount(int nThreadsCount);

    // The table set of the slot's connection on that side, made on first use (the key is the
    // table's source name on the source side, its name on the destination). Null, with the
    // failure reported, when it cannot be made.
    CZxTableSet* GetTableSetSrc(CZxTableInfo* pTable, int nSlot);
    CZxTableSet* GetTableSetDst(CZxTableInfo* pTable, int nSlot);
    // The table object of that name in the given table set, made on first use; null, with the
    // failure reported, when the backend cannot make it.
    CZxTable* GetTableSrc(CZxTableInfo* pTable, CZxTableSet* pTableSet, int nSlot);
    CZxTable* GetTableDst(CZxTableInfo* pTable, CZxTableSet* pTableSet, int nSlot);
    // The slot's recordset over that destination table: a cached one is refreshed and returned
    // only when it was made for the same table; otherwise the slot's old one is deleted and a new
    // one made (a whole-table recordset with the filter).
    CZxRecordset* GetRecordsetDst(CZxTable* pTable, DBTypes nDBType, int nSlot, CZxFilterInfo* pFilter);

    // Forgets (deletes) the destination table object of that table on every slot: after the
    // table is dropped, an object bound to the old table must not be handed out again.
    void ForgetTableDst(CZxTableInfo* pTable);
    // Deletes the table objects and table sets of every slot, tables before the sets they hang on.
    void FreeTableMap();
    // Deletes the recordset of one slot, or of every slot.
    void FreeMapRecordsetDst(int nSlot);
    void FreeMapRecordsetDst();

private:
    using CKey = std::u16string;
    struct CSide
    {
        std::map<CKey, std::unique_ptr<CZxTableSet>> tableSets;
        std::map<CKey, std::unique_ptr<CZxTable>> tables;
    };
    struct CSlot
    {
        CSide source;
        CSide destination;
        CKey recordsetTable;
        std::unique_ptr<CZxRecordset> pRecordset;
    };

    CZxTableSet* GetTableSet(CSide& side, const CString& strName, int nSlot, DBRoles nRole);
    CZxTable* GetTable(CSide& side, const CString& strName, CZxTableSet* pTableSet, DBRoles nRole);
    CSlot* FindSlot(int nSlot);
    static void FreeSide(CSide& side);

    IZxCoreRun& m_run;
    std::array<CSlot, MAX_SLOTS> m_slots;
};
