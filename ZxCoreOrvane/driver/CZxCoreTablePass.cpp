/*
 * Takes the target's tables through four passes: removal, structure, rows and foreign keys.
 * CopyTablesThreadEx reads the progress range and two settings once and calls the passes in turn;
 * a failed pass turns the result into 2 and the next one still runs. The structure pass leaves the
 * target's list sorted with referenced tables first, and the row pass relies on that order. One
 * CZxCoreStructure serves all passes, since the keys it queues while creating tables are made in
 * the last. For each table the trigger step comes before the rows, because it sets the flags that
 * decide how they are moved.
 */
#include "CZxCoreTablePass.h"

#include <vector>

#include "run/CZxCoreColumnMap.h"
#include "run/CZxCoreCopyReport.h"
#include "rows/CZxCoreDriverRowCopy.h"
#include "history/CZxCoreHistoryStore.h"
#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxTableInfo.h"
#include "run/IZxCoreRun.h"
#include "workers/IZxCoreTableCopier.h"

namespace
{
// Copies the list into a vector, so that callers can index it and SortTables can empty the list
// and refill it from the same pointers. Null entries are kept, so callers have to test for them.
std::vector<CZxTableInfo*> TablesOf(CZxDatabaseInfo* pDatabase)
{
    std::vector<CZxTableInfo*> tables;
    POSITION pos = pDatabase->GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
        tables.push_back(pDatabase->GetTableInfos().GetNext(pos));
    return tables;
}

// 1 and 2 of a step make the pass result 2.
void Note(OperationResult nStep, OperationResult& nResult)
{
    // OR_STOPPED is ignored here, so a caller that must end on a stop tests for it itself. Once
    // nResult is 2, a later success does not reset it.
    if (nStep == OR_FAILURE || nStep == OR_FINISHED_WITH_ERRORS)
        nResult = OR_FINISHED_WITH_ERRORS;
}

// The operation mode that narrows the rows' band and makes TriggerStep decide bulk insert table by
// table.
constexpr int OPERATION_MODE_SYNC = 2;
// Where the rows' band starts, in tenths of the pass; the keys' band of one tenth follows it.
constexpr int64_t DATA_OFFSET = 2;

// Without a key a table gets no triggers, and its rows are not taken from the history.
bool HasKey(const CZxTableInfo& table)
{
    return CZxCoreColumnMap::FindKeyIndex(table) != nullptr;
}

bool HasAnySync(const CZxTableInfo& table)
{
    return table.GetSyncInsert() || table.GetSyncUpdate() || table.GetSyncDrop();
}

// A table whose only synchronisation option is SyncDrop gets no row step.
bool TakesRowStep(const CZxTableInfo& table)
{
    // With all three options off the last term is true, so a table without synchronisation options
    // is still copied.
    return table.GetSyncInsert() || table.GetSyncUpdate() || !table.GetSyncDrop();
}
} // namespace

// m_structure lives as long as the pass object, which is what carries the queued keys from
// StructurePass to KeyPass.
CZxCoreTablePass::CZxCoreTablePass(IZxCoreRun& run) : m_run(run), m_structure(run), m_history(run)
{
}

int CZxCoreTablePass::SortTablesIsRelated(CZxTableInfo* pTable, CZxTableInfo* pOther)
{
    if (pTable == nullptr || pOther == nullptr)
        return 0;
    POSITION pos = pTable->GetForeignKeyInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyInfo* pKey = pTable->GetForeignKeyInfos().GetNext(pos);
        // A key that is not selected or lies on a cycle puts no constraint on the order. One
        // remaining key to pOther is enough.
        if (pKey != nullptr && pKey->GetSelected() && !pKey->IsCircularReference(1) &&
            pKey->GetRefTableID() == pOther->GetID())
            return 1;
    }
    return 0;
}

// Picks one table per round and rewrites the target's own list, so later passes see the new order.
// If A references B and B references C, the list A, B, C becomes C, B, A with order 1, while order
// 0 leaves it as it is.
void CZxCoreTablePass::SortTables(CZxDatabaseInfo* pDatabase, int nOrder)
{
    if (pDatabase == nullptr)
        return;
    std::vector<CZxTableInfo*> rest = TablesOf(pDatabase);
    std::vector<CZxTableInfo*> sorted;
    // Whether pFirst must come before pSecond.
    const auto before = [nOrder](CZxTableInfo* pFirst, CZxTableInfo* pSecond) {
        // The arguments swap with the order: for 1 the table referenced by the other goes first,
        // for any other value the referencing one does.
        return nOrder == 1 ? SortTablesIsRelated(pSecond, pFirst) != 0 : SortTablesIsRelated(pFirst, pSecond) != 0;
    };
    while (!rest.empty())
    {
        // The first table that no other remaining table must precede; in a cycle, the first.
        auto chosen = rest.begin();
        for (auto it = rest.begin(); it != rest.end(); ++it)
        {
            bool bWaits = false;
            // A table that references itself does not wait for itself, otherwise it could never be
            // chosen as free.
            for (CZxTableInfo* pOther : rest)
                bWaits = bWaits || (pOther != *it && before(pOther, *it));
            if (!bWaits)
            {
                chosen = it;
                break;
            }
        }
        // Each round removes exactly one table, even when none is free, so the loop ends after as
        // many rounds as there are tables. The pointer is stored before erase, which invalidates
        // chosen.
        sorted.push_back(*chosen);
        rest.erase(chosen);
    }
    CList<CZxTableInfo*>& tables = pDatabase->GetTableInfos();
    tables.RemoveAll();
    for (CZxTableInfo* pTable : sorted)
        tables.AddTail(pTable);
}

void CZxCoreTablePass::TableBand(int64_t nLow, int64_t nOffset, int64_t nWidth, int64_t i, int64_t n,
                                 int64_t& nBandLow, int64_t& nBandHigh)
{
    // Multiplying before dividing lets neighbouring bands meet and the last one end exactly at
    // nWidth. With a width of 100 and three tables the bands are 0 to 33, 33 to 66 and 66 to 100.
    // With n at 0 the band is empty and nothing is divided.
    nBandLow = nLow + nOffset + (n > 0 ? nWidth * i / n : 0);
    nBandHigh = nLow + nOffset + (n > 0 ? nWidth * (i + 1) / n : 0);
}

void CZxCoreTablePass::SetTableBand(int64_t nOffset, int64_t nWidth, int64_t i, int64_t n)
{
    int64_t nBandLow = 0;
    int64_t nBandHigh = 0;
    TableBand(m_nLow, nOffset, nWidth, i, n, nBandLow, nBandHigh);
    m_run.GetReport().SetProgressTotalRange(nBandLow, nBandHigh);
}

OperationResult CZxCoreTablePass::CopyTablesThreadEx()
{
    m_bCleanHistory = m_run.GetTarget()->GetCleanHistoryAfterUse();
    // Kept aside because TriggerStep overwrites the target's own setting for each table of a
    // synchronisation run.
    m_bBulkInsert = m_run.GetTarget()->GetBulkInsert();
    int64_t nHigh = 0;
    m_run.GetReport().GetProgressTotalRange(m_nLow, nHigh);
    m_nSpan = nHigh - m_nLow;
    OperationResult nResult = OR_SUCCESS;
    // The order matters: old tables go before new ones are created, rows need the created tables,
    // and the keys queued by StructurePass are made only after the rows.
    for (auto pass : {&CZxCoreTablePass::DropPass, &CZxCoreTablePass::StructurePass, &CZxCoreTablePass::DataPass,
                      &CZxCoreTablePass::KeyPass})
    {
        const OperationResult nPass = (this->*pass)();
        if (nPass == OR_STOPPED)
            return OR_STOPPED;
        Note(nPass, nResult);
    }
    return nResult;
}

// Sorts first and then takes the snapshot, so the walk follows nOrder. A step that fails only
// marks the result: the table's remaining steps and the other tables still run.
OperationResult CZxCoreTablePass::StructureSteps(int nOrder, int64_t nOffset, const CStepsOf& stepsOf)
{
    CZxDatabaseInfo* pTarget = m_run.GetTarget();
    SortTables(pTarget, nOrder);
    const std::vector<CZxTableInfo*> tables = TablesOf(pTarget);
    OperationResult nResult = OR_SUCCESS;
    for (std::size_t i = 0; i < tables.size(); ++i)
    {
        CZxTableInfo* pTable = tables[i];
        // Set before the skip below, so progress also moves past tables whose structure is not
        // copied.
        SetTableBand(nOffset, m_nSpan / 10, static_cast<int64_t>(i), static_cast<int64_t>(tables.size()));
        if (pTable == nullptr || !pTable->GetCopyStructure())
            continue;
        for (const CStep pStep : stepsOf(*pTable))
        {
            if (m_run.GetStopRequest())
                return OR_STOPPED;
            Note((m_structure.*pStep)(pTable), nResult);
        }
    }
    return nResult;
}

OperationResult CZxCoreTablePass::DropPass()
{
    const int64_t nOffset = m_run.GetTarget()->GetWithTriggers() ? m_nSpan / 10 : 0;
    return StructureSteps(0, nOffset, [](const CZxTableInfo& table) {
        // The two steps are separate entries so that the stop request is tested between them.
        if (table.GetTruncateTable())
            return std::vector<CStep>{&CZxCoreStructure::DropTableStructure, &CZxCoreStructure::TruncateTable};
        return std::vector<CStep>{&CZxCoreStructure::DropTableStructure};
    });
}

OperationResult CZxCoreTablePass::StructurePass()
{
    const int64_t nOffset = (m_run.GetTarget()->GetWithTriggers() ? 2 * m_nSpan : m_nSpan) / 10;
    return StructureSteps(1, nOffset, [](const CZxTableInfo&) {
        return std::vector<CStep>{&CZxCoreStructure::CopyTableStructure};
    });
}

int64_t CZxCoreTablePass::DataWidth() const
{
    return (m_run.GetTarget()->GetOperationMode() == OPERATION_MODE_SYNC ? 4 : 7) * m_nSpan / 10;
}

// Starts where the rows' band ends. With a low end of 0 and a span of 1000, rows take 200 to 900
// and keys 900 to 1000; in a synchronisation rows take 200 to 600 and keys 600 to 700.
OperationResult CZxCoreTablePass::KeyPass()
{
    const int64_t nLow = m_nLow + DATA_OFFSET * m_nSpan / 10 + DataWidth();
    m_run.GetReport().SetProgressTotalRange(nLow, nLow + m_nSpan / 10);
    return m_structure.CreateForeignKeys();
}

bool CZxCoreTablePass::TakesTriggers(CZxTableInfo* pTable) const
{
    return m_run.GetTarget()->GetWithTriggers() && pTable->GetSelected() && HasKey(*pTable);
}

OperationResult CZxCoreTablePass::CreateDestinationTriggers(CZxTableInfo* pTable, int& nCreated)
{
    // UseTriggersOnlyMaster is applied inside: the destination's triggers are then removed.
    return m_run.GetHistoryStore().CreateTableTriggers(pTable, &nCreated, DBR_DESTINATION);
}

// Leaves its findings in created and m_bOverwriteInSync, which RowStep and TriggersAfterRows read
// for the same table, so it has to run before them.
OperationResult CZxCoreTablePass::TriggerStep(CZxTableInfo* pTable, CCreated& created)
{
    if (m_run.GetStopRequest())
        return OR_STOPPED;
    CZxDatabaseInfo* pTarget = m_run.GetTarget();
    if (pTarget->GetOperationMode() == OPERATION_MODE_SYNC)
    {
        m_bOverwriteInSync = pTable->GetOverwriteTable() ? 1 : 0;
        // An overwritten table uses the setting read at the start of the pass; the other tables of
        // a synchronisation run have bulk insert off.
        pTarget->SetBulkInsert(m_bOverwriteInSync ? m_bBulkInsert : 0);
    }
    created = CCreated();
    OperationResult nResult = OR_SUCCESS;
    if (TakesTriggers(pTable))
    {
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        CZxCoreHistoryStore& history = m_run.GetHistoryStore();
        Note(history.CreateTableTriggers(pTable, &created.nSrc, DBR_SOURCE), nResult);
        // An overwritten table gets its destination triggers after its rows, so that the copy
        // leaves no history behind; its history is not trusted meanwhile.
        if (m_bOverwriteInSync)
            created.nDst = 1;
        else
            Note(CreateDestinationTriggers(pTable, created.nDst), nResult);
    }
    // History survives only if m_bCleanHistory is set and both sides had their triggers before
    // this run. A trigger created just now means earlier changes went unrecorded, so both sides
    // are emptied, after the triggers are in place and before the rows move.
    if (!m_bCleanHistory || created.nSrc == 1 || created.nDst == 1)
    {
        CZxCoreHistoryStore& history = m_run.GetHistoryStore();
        for (DBRoles nRole : {DBR_SOURCE, DBR_DESTINATION})
        {
            const OperationResult nClear = history.ClearRecordsFromHistoryForTable(pTable, nRole);
            if (nClear == OR_STOPPED)
                return OR_STOPPED;
            Note(nClear, nResult);
        }
    }
    return nResult;
}

OperationResult CZxCoreTablePass::TriggersAfterRows(CZxTableInfo* pTable)
{
    if (!m_bOverwriteInSync || !TakesTriggers(pTable))
        return OR_SUCCESS;
    if (m_run.GetStopRequest())
        return OR_STOPPED;
    // The count is dropped, because the history was already emptied in TriggerStep.
    int nCreated = 0;
    return CreateDestinationTriggers(pTable, nCreated);
}

// Chooses between replaying the history, a copy through m_history and the plain row copier. Replay
// needs history on both sides, triggers that were there before, and at least one synchronisation
// option.
OperationResult CZxCoreTablePass::RowStep(CZxTableInfo* pTable, const CCreated& created)
{
    if (m_run.GetStopRequest())
        return OR_STOPPED;
    // The history is replayed only where both sides keep it; every other keyed table is copied.
    CZxCoreHistoryStore& history = m_run.GetHistoryStore();
    const bool bHistory = m_bCleanHistory && m_run.GetTarget()->GetWithTriggers() && HasKey(*pTable) &&
                          history.GetHistoryTableSrc() != nullptr && history.GetHistoryTableDst() != nullptr;
    const bool bCreated = created.nSrc == 1 || created.nDst == 1;
    // Tested before TakesRowStep, so a table with only SyncDrop is still replayed here although it
    // would get no copy.
    if (bHistory && !bCreated && HasAnySync(*pTable))
        return m_run.GetTarget()->GetBidirectionalSync() ? m_history.CopyHistoryTableDataDual(pTable, 0, 0)
                                                            : m_history.CopyHistoryTableData(pTable, 0, 0);
    if (!TakesRowStep(*pTable))
        return OR_SUCCESS;
    if (bHistory && bCreated)
        return m_history.CopyTableDataEx(pTable, m_bOverwriteInSync);
    IZxCoreTableCopier* pCopier = m_run.GetRowCopier();
    return pCopier != nullptr ? pCopier->CopyTableData(pTable, 0, 0, 0, 0, CString()) : OR_SUCCESS;
}

OperationResult CZxCoreTablePass::DataPass()
{
    const std::vector<CZxTableInfo*> tables = TablesOf(m_run.GetTarget());
    IZxCoreTableCopier* pCopier = m_run.GetRowCopier();
    // Workers need both the setting and a copier of this type; with a null or different copier the
    // loop below runs instead.
    if (auto* pRows = dynamic_cast<CZxCoreDriverRowCopy*>(pCopier); pRows != nullptr && m_run.GetUseWorkers())
        return WorkerDataPass(*pRows, tables);
    // One thread: the run's own, on slot 0.
    OperationResult nResult = OR_SUCCESS;
    for (std::size_t i = 0; i < tables.size(); ++i)
    {
        CZxTableInfo* pTable = tables[i];
        SetTableBand(DATA_OFFSET * m_nSpan / 10, DataWidth(), static_cast<int64_t>(i),
                     static_cast<int64_t>(tables.size()));
        if (pTable == nullptr)
            continue;
        CCreated created;
        OperationResult nStep = TriggerStep(pTable, created);
        if (nStep != OR_STOPPED && pTable->GetCopyData())
        {
            // The trigger result is noted before nStep is reused, or its error would be lost.
            // Errors there do not keep the rows from being copied.
            Note(nStep, nResult);
            nStep = RowStep(pTable, created);
        }
        if (nStep != OR_STOPPED)
        {
            Note(nStep, nResult);
            // Reached even when CopyData is off, so an overwritten table still gets its
            // destination triggers.
            nStep = TriggersAfterRows(pTable);
        }
        if (nStep == OR_STOPPED)
            return OR_STOPPED;
        Note(nStep, nResult);
    }
    return nResult;
}

OperationResult CZxCoreTablePass::WorkerDataPass(CZxCoreDriverRowCopy& rows, const std::vector<CZxTableInfo*>& tables)
{
    // Whole tables share one band; chunked tables take theirs one after another.
    const int64_t nDataLow = m_nLow + DATA_OFFSET * m_nSpan / 10;
    m_run.GetReport().SetProgressTotalRange(nDataLow, nDataLow + DataWidth());
    OperationResult nResult = OR_SUCCESS;
    // Workers run only without history replay; the trigger step still installs or removes the
    // triggers and empties the history, before the table's rows move. A stop ends the steps;
    // the driver sees the stop request itself.
    bool bStopped = false;
    // Shared by both modes below. After the first stop, later calls return at once, so no further
    // triggers are touched.
    const auto triggers = [&](CZxTableInfo* pTable) {
        CCreated created;
        if (pTable == nullptr || bStopped)
            return;
        const OperationResult nStep = TriggerStep(pTable, created);
        bStopped = nStep == OR_STOPPED;
        Note(nStep, nResult);
    };
    const int bChunkTable = m_run.GetChunkTable();
    // Without chunks, the trigger steps of all tables are finished before any worker starts.
    if (!bChunkTable)
    {
        for (CZxTableInfo* pTable : tables)
            triggers(pTable);
        if (bStopped)
            return nResult;
    }
    Note(rows.CopyTablesOnWorkers(tables, m_run.GetThreadsCount(), bChunkTable,
                                  [&](std::size_t i, std::size_t n) {
                                      // Here i indexes tables, so the band and the trigger step
                                      // belong to the table whose chunks come next.
                                      SetTableBand(DATA_OFFSET * m_nSpan / 10, DataWidth(),
                                                   static_cast<int64_t>(i), static_cast<int64_t>(n));
                                      triggers(tables[i]);
                                  }),
         nResult);
    return nResult;
}
