/*
 * Brings the destination's tables in line with the run's table models, or writes the same changes
 * to a script when the destination is a file writer. The drop pass removes a whole table or its
 * selected foreign keys and indexes, the structure pass then creates what is missing, and
 * truncation stands apart from both. Foreign keys are only queued in m_keys during the structure
 * pass, so CreateForeignKeys has to be called after CopyTableStructure has run for the tables
 * concerned. Results use the run's codes, and backend exceptions caught here are reported through
 * the run and turned into one of those codes.
 */
#include "CZxCoreStructure.h"

#include <memory>

#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreCopyReport.h"
#include "kinds/CZxCoreMessages.h"
#include "run/CZxCoreSlotCache.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxException.h"
#include "backend/CZxField.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "backend/CZxIndex.h"
#include "CZxIndexInfo.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"
#include "CollectionTools.h"
#include "run/IZxCoreRun.h"

namespace
{
// Every entry of an owned list, null ones included, with its position and the list's length.
template <class T, class F>
OperationResult ForEachEntry(const CList<T*>& entries, F&& f)
{
    // The callbacks divide by this count for their percentages; they run only when there is an
    // entry, so it is never zero there.
    const int64_t nCount = entries.GetCount();
    int64_t n = 0;
    POSITION pos = entries.GetHeadPosition();
    while (pos != nullptr)
    {
        T* pEntry = entries.GetNext(pos);
        const OperationResult nResult = f(pEntry, n++, nCount);
        // Anything but success ends the walk. A callback that wants to carry on after a failed
        // entry has to return OR_SUCCESS and keep the error in a variable of its caller.
        if (nResult != OR_SUCCESS)
            return nResult;
    }
    return OR_SUCCESS;
}

// 1 and 3 end a table's step; 2 is remembered.
bool Absorb(OperationResult nStep, OperationResult& nResult)
{
    if (nStep == OR_FAILURE || nStep == OR_STOPPED)
    {
        nResult = nStep;
        return false;
    }
    // Success leaves nResult alone, so an earlier 2 survives: steps giving 2, 0, 0 end as 2, while
    // 2 followed by 3 ends as 3.
    if (nStep == OR_FINISHED_WITH_ERRORS)
        nResult = OR_FINISHED_WITH_ERRORS;
    return true;
}
} // namespace

CZxCoreStructure::CZxCoreStructure(IZxCoreRun& run) : m_run(run)
{
}

void CZxCoreStructure::SetProgressRange(int nLow, int nHigh)
{
    m_run.GetReport().SetProgressOperationRange(nLow, nHigh);
}

void CZxCoreStructure::SetProgress(int64_t nPercent)
{
    m_run.GetReport().SetProgressOperation(nPercent);
}

BOOL CZxCoreStructure::IsFileWriter() const
{
    return m_run.GetDestinationInfo()->IsFileWriter();
}

// When the whole database is overwritten, the table's own overwrite flag is not looked at. Kinds
// that can create a database get FALSE here, so no table is dropped singly; for the other kinds
// each selected table counts as overwritten.
BOOL CZxCoreStructure::IsTableOverwritten(CZxTableInfo* pTable) const
{
    if (m_run.GetTarget()->GetOverwriteDatabase())
        return !g_ClassFactory.CanCreateDatabase(m_run.GetDestinationDBType()) && pTable->GetSelected();
    return pTable->GetOverwriteTable();
}

// --- existence

int CZxCoreStructure::StatusTableExists(CZxTableSet* pTableSet, CZxTableInfo* pTable)
{
    return pTableSet->MoveTo(pTable->GetName()) ? 1 : 0;
}

int CZxCoreStructure::StatusFieldExists(CZxTable* pTable, CZxFieldInfo* pField)
{
    for (int n = 0; n < pTable->GetFieldCount(); ++n)
    {
        if (pTable->GetFieldName(n).CompareNoCase(pField->GetName()) == 0)
            return 1;
    }
    return 0;
}

// A primary key is matched by its role alone, since a table has at most one and its name may
// differ between databases. Other indexes are matched by name.
int CZxCoreStructure::StatusIndexExists(CZxTable* pTable, CZxIndexInfo* pIndex)
{
    const int nCount = pTable->GetIndexCount();
    if (pIndex->GetPrimaryKey())
    {
        for (int n = 0; n < nCount; ++n)
        {
            CZxIndex* pExisting = pTable->GetIndex(n);
            if (pExisting != nullptr && pExisting->GetPrimaryKey())
                return 1;
        }
        return 0;
    }
    const CString strModel = pIndex->GetName();
    // The model's name may carry the table name in front while the destination's does not: for
    // table Orders, the model index Orders_idx matches a destination index named idx. The prefix
    // itself must agree in case; the names are then compared without case.
    const CString strPrefix = pTable->GetTableName() + u"_";
    const bool bPrefixed = strModel.Left(strPrefix.GetLength()) == strPrefix;
    for (int n = 0; n < nCount; ++n)
    {
        const CString strName = pTable->GetIndexName(n);
        if (strName.CompareNoCase(strModel) == 0 || (bPrefixed && (strPrefix + strName).CompareNoCase(strModel) == 0))
            return 1;
    }
    return 0;
}

int CZxCoreStructure::StatusForeignKeyExists(CZxTable* pTable, CZxForeignKeyInfo* pKey)
{
    for (int n = 0; n < pTable->GetForeignKeyCount(); ++n)
    {
        if (pTable->GetForeignKeyName(n).CompareNoCase(pKey->GetName()) == 0)
            return 1;
    }
    return 0;
}

// --- single changes

void CZxCoreStructure::OperationTableCreate(CZxTableSet* pTableSet, CZxTableInfo* pTable)
{
    // As in the other single changes, the message goes out before the change, so when the backend
    // throws, the log already names what was being attempted. Exceptions are left to the calling
    // pass.
    m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_CREATING_TABLE, pTable->GetName()));
    pTableSet->AddTableEx(pTable, 1);
}

void CZxCoreStructure::OperationTableDrop(CZxTableSet* pTableSet, const CString& strName)
{
    m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_REMOVING_TABLE, strName));
    pTableSet->RemoveTable(strName, 1);
}

void CZxCoreStructure::OperationTableTruncate(CZxTableSet* pTableSet, const CString& strName)
{
    m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_TRUNCATING_TABLE, strName));
    pTableSet->TruncateTable(strName);
}

void CZxCoreStructure::OperationFieldCreate(CZxTable* pTable, CZxFieldInfo* pField)
{
    m_run.WriteMessage(
        FormatCoreString(CZxCoreMessages::IDS_CREATING_FIELD, pTable->GetTableName(), pField->GetName()));
    pTable->AddFieldEx(pField, 1);
}

void CZxCoreStructure::OperationFieldModify(CZxField* pField, CZxFieldInfo* pInfo)
{
    // A field info need not belong to a table; the message then carries an empty table name.
    const CString strTable = pInfo->GetTable() != nullptr ? pInfo->GetTable()->GetName() : CString();
    m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_MODIFYING_FIELD, strTable, pInfo->GetName()));
    pField->SetFieldInfo(pInfo, 1);
}

// Makes the same backend call as OperationFieldModify and differs only in the message. The caller
// passes the model's field with its auto-increment flag still set.
void CZxCoreStructure::OperationFieldSetAutoIncr(CZxField* pField, CZxFieldInfo* pInfo)
{
    const CString strTable = pInfo->GetTable() != nullptr ? pInfo->GetTable()->GetName() : CString();
    m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_SETTING_AUTOINCREMENT, strTable, pInfo->GetName()));
    pField->SetFieldInfo(pInfo, 1);
}

void CZxCoreStructure::OperationIndexCreate(CZxTable* pTable, CZxIndexInfo* pIndex)
{
    m_run.WriteMessage(
        FormatCoreString(CZxCoreMessages::IDS_CREATING_INDEX, pTable->GetTableName(), pIndex->GetName()));
    pTable->AddIndexEx(pIndex, 1);
}

void CZxCoreStructure::OperationIndexDrop(CZxTable* pTable, const CString& strName)
{
    m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_DROPPING_INDEX, pTable->GetTableName(), strName));
    pTable->RemoveIndex(strName, 1);
}

void CZxCoreStructure::OperationForeignKeyCreate(CZxTable* pTable, CZxForeignKeyInfo* pKey)
{
    m_run.WriteMessage(
        FormatCoreString(CZxCoreMessages::IDS_CREATING_FOREIGN_KEY, pTable->GetTableName(), pKey->GetName()));
    pTable->AddForeignKeyEx(pKey, 1);
}

void CZxCoreStructure::OperationForeignKeyDrop(CZxTable* pTable, const CString& strName)
{
    m_run.WriteMessage(
        FormatCoreString(CZxCoreMessages::IDS_DROPPING_FOREIGN_KEY, pTable->GetTableName(), strName));
    pTable->RemoveForeignKey(strName, 1);
}

// --- drop pass

OperationResult CZxCoreStructure::DropTableStructure(CZxTableInfo* pTable)
{
    SetProgressRange(0, 100);
    SetProgress(0);
    if (m_run.GetStopRequest())
        return OR_STOPPED;
    CZxTableSet* pTableSet = m_run.GetCache().GetTableSetDst(pTable, 0);
    if (pTableSet == nullptr)
        return OR_FAILURE;
    try
    {
        const BOOL bExists = StatusTableExists(pTableSet, pTable);
        if (IsTableOverwritten(pTable))
        {
            // A script gets its drop statement whatever the existence check says; a live table is
            // dropped only if it is there.
            if (bExists || IsFileWriter())
            {
                OperationTableDrop(pTableSet, pTable->GetName());
                // Later steps fetch the table through the same cache, so the entry for the dropped
                // table has to go before they ask for it again.
                m_run.GetCache().ForgetTableDst(pTable);
                SetProgress(100);
            }
            return OR_SUCCESS;
        }
        // With a script, or with a table not yet there, no existing keys or indexes have to be
        // dropped.
        if (IsFileWriter() || !bExists)
            return OR_SUCCESS;
        SetProgressRange(0, m_run.GetTarget()->GetWithTriggers() ? 30 : 50);
        CZxTable* pDst = m_run.GetCache().GetTableDst(pTable, pTableSet, 0);
        if (pDst == nullptr)
            return OR_FAILURE;
        OperationResult nResult = OR_SUCCESS;
        // Foreign keys go before indexes because many databases refuse to drop an index that a
        // foreign key still relies on.
        if (!Absorb(DropTableStructureForeignKeys(pTable, pDst), nResult))
            return nResult;
        SetProgressRange(50, 100);
        // The return value is not needed as no step follows; nResult already holds the outcome.
        Absorb(DropTableStructureIndexes(pTable, pDst), nResult);
        return nResult;
    }
    catch (const CZxException& error)
    {
        m_run.ReportError(error);
        return OR_FAILURE;
    }
}

// Drops a key only when it is selected, the table allows its keys to be modified and the
// destination has one of that name. Progress moves only on a drop: the second of four keys gives
// (1 + 1) * 100 / 4 = 50.
OperationResult CZxCoreStructure::DropTableStructureForeignKeys(CZxTableInfo* pTable, CZxTable* pDst)
{
    return ForEachEntry(pTable->GetForeignKeyInfos(), [&](CZxForeignKeyInfo* pKey, int64_t n, int64_t nCount) {
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        if (pKey == nullptr || !pKey->GetSelected())
            return OR_SUCCESS;
        if (pTable->GetModifyForeignKeys() && StatusForeignKeyExists(pDst, pKey))
        {
            OperationForeignKeyDrop(pDst, pKey->GetName());
            SetProgress((n + 1) * 100 / nCount);
        }
        return OR_SUCCESS;
    });
}

OperationResult CZxCoreStructure::DropTableStructureIndexes(CZxTableInfo* pTable, CZxTable* pDst)
{
    return ForEachEntry(pTable->GetIndexInfos(), [&](CZxIndexInfo* pIndex, int64_t n, int64_t nCount) {
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        if (pIndex == nullptr || !pIndex->GetSelected())
            return OR_SUCCESS;
        if (!pTable->GetModifyIndexes() || !StatusIndexExists(pDst, pIndex))
            return OR_SUCCESS;
        // Only an index the destination itself names is dropped; a match made through the
        // table-name prefix has no such name, and nothing is dropped for it.
        CZxTableInfo* pOwn = pDst->GetTableInfo();
        CZxIndexInfo* pMatch = nullptr;
        if (pOwn != nullptr)
            pMatch = pIndex->GetPrimaryKey() ? pOwn->GetPrimaryKeyIndex() : pOwn->FindIndexInfo(pIndex->GetName());
        if (pMatch != nullptr)
        {
            // The name comes from the destination's own index, because a primary key matched by
            // role can be called something else in the model.
            OperationIndexDrop(pDst, pMatch->GetName());
            SetProgress((n + 1) * 100 / nCount);
        }
        return OR_SUCCESS;
    });
}

OperationResult CZxCoreStructure::TruncateTable(CZxTableInfo* pTable)
{
    SetProgressRange(0, 100);
    SetProgress(0);
    if (m_run.GetStopRequest())
        return OR_STOPPED;
    try
    {
        // This table set is made for the one call on connection 0 and freed on return, unlike the
        // other passes, which take theirs from the cache.
        std::unique_ptr<CZxTableSet> pTableSet(
            g_ClassFactory.CreateTableSet(m_run.GetDestinationConnection(0), m_run.GetDestinationDBType()));
        if (!pTableSet)
            return OR_FAILURE;
        // A table not marked for emptying, or not present, is left alone and still counts as
        // success.
        if (pTable->GetTruncateTable() && StatusTableExists(pTableSet.get(), pTable))
        {
            OperationTableTruncate(pTableSet.get(), pTable->GetName());
            SetProgress(100);
        }
    }
    catch (const CZxException& error)
    {
        m_run.ReportError(error);
        return OR_FAILURE;
    }
    return OR_SUCCESS;
}

// --- structure pass

std::unique_ptr<CZxTableInfo> CZxCoreStructure::TableWithoutForeignKeys(CZxTableInfo* pTable)
{
    // Works on a clone because QueueForeignKeys later reads the selection of the model's own keys;
    // deselecting them there would leave nothing to queue.
    std::unique_ptr<CZxTableInfo> pNow(static_cast<CZxTableInfo*>(pTable->Clone(0)));
    pNow->SetDatabaseInfo(pTable->GetDatabaseInfo());
    for (CZxForeignKeyInfo* pKey : NonNull(pNow->GetForeignKeyInfos()))
        pKey->SetSelected(0);
    return pNow;
}

// A missing table is created in one go from its model. An existing one is completed step by step:
// fields first, as a new index or key may need a new column, then indexes, then the queueing of
// foreign keys. Auto-increment comes last for both, and only when fields may be modified.
OperationResult CZxCoreStructure::CopyTableStructure(CZxTableInfo* pTable)
{
    SetProgressRange(0, 100);
    SetProgress(0);
    if (m_run.GetStopRequest())
        return OR_STOPPED;
    CZxTableSet* pTableSet = m_run.GetCache().GetTableSetDst(pTable, 0);
    if (pTableSet == nullptr)
        return OR_FAILURE;
    // Runs before the table is cloned for creation, so whatever it sets on the model also reaches
    // the clone.
    g_ClassFactory.PrepareTableForCreate(pTable, m_run.GetDestinationInfo());
    OperationResult nResult = OR_SUCCESS;
    try
    {
        BOOL bCreated = FALSE;
        // A script always gets the create statement, even when the existence check finds the
        // table.
        if (!StatusTableExists(pTableSet, pTable) || IsFileWriter())
        {
            // The clone lives only until this statement ends. The queue below therefore takes its
            // keys from pTable and not from the clone.
            OperationTableCreate(pTableSet, TableWithoutForeignKeys(pTable).get());
            bCreated = TRUE;
            // No existing table is passed, so each selected key is queued without a check for one
            // already there.
            QueueForeignKeys(pTable, nullptr);
            SetProgress(95);
        }
        else
        {
            m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_TABLE_EXISTS, pTable->GetName()));
        }
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        CZxTable* pDst = nullptr;
        // A table just created needs no further look unless the auto-increment step follows, so
        // the backend object is fetched only when a later step will use it.
        if (!bCreated || pTable->GetModifyFields())
            pDst = m_run.GetCache().GetTableDst(pTable, pTableSet, 0);
        if (!bCreated)
        {
            SetProgressRange(0, 70);
            if (!Absorb(CopyTableStructureFields(pTable, pDst), nResult))
                return nResult;
            SetProgressRange(70, 80);
            if (!Absorb(CopyTableStructureIndexes(pTable, pDst), nResult))
                return nResult;
            SetProgressRange(80, 90);
            if (!Absorb(CopyTableStructureForeignKeys(pTable, pDst), nResult))
                return nResult;
        }
        if (pTable->GetModifyFields())
        {
            const OperationResult nAuto = CopyTableStructureSetAutoincrement(pTable, pDst);
            if (nAuto == OR_STOPPED)
                return OR_STOPPED;
            // Absorb is not used here: the step returns 1 for a field that failed, but the table
            // itself stands, so this counts as 2 and not as a failed table.
            if (nAuto != OR_SUCCESS)
                nResult = OR_FINISHED_WITH_ERRORS;
        }
    }
    catch (const CZxException& error)
    {
        m_run.ReportError(error);
        return OR_FAILURE;
    }
    // For an existing table the range still stands at 80 to 90 from the foreign key step, so it is
    // widened again before the final 100.
    SetProgressRange(0, 100);
    SetProgress(100);
    return nResult;
}

// The caller owns the field returned; both callers put it straight into a unique_ptr.
CZxField* CZxCoreStructure::MakeField(CZxTable* pDst, const CString& strName)
{
    return g_ClassFactory.CreateField(strName, pDst, m_run.GetDestinationDBType());
}

// Exceptions are caught per field, so one column that cannot be created or changed does not keep
// the rest from being handled; the step then ends as 2.
OperationResult CZxCoreStructure::CopyTableStructureFields(CZxTableInfo* pTable, CZxTable* pDst)
{
    if (pDst == nullptr)
        return OR_SUCCESS;
    OperationResult nResult = OR_SUCCESS;
    const OperationResult nWalk =
        ForEachEntry(pTable->GetFieldInfos(), [&](CZxFieldInfo* pField, int64_t n, int64_t nCount) {
            SetProgress(n * 100 / nCount);
            if (m_run.GetStopRequest())
                return OR_STOPPED;
            if (pField == nullptr || !pField->GetSelected())
                return OR_SUCCESS;
            try
            {
                // The auto-increment flag is cleared on a copy only.
                // CopyTableStructureSetAutoincrement reads it from the model later and would skip
                // the column if it had been cleared there.
                std::unique_ptr<CZxFieldInfo> pCopy(static_cast<CZxFieldInfo*>(pField->Clone(0)));
                pCopy->SetTable(pTable);
                if (!StatusFieldExists(pDst, pField))
                {
                    // Auto-increment comes with its own step, once the column exists.
                    pCopy->SetAutoIncrement(0);
                    OperationFieldCreate(pDst, pCopy.get());
                }
                else if (pTable->GetModifyFields())
                {
                    std::unique_ptr<CZxField> pExisting(MakeField(pDst, pField->GetName()));
                    CZxFieldInfo* pCurrent = pExisting ? pExisting->GetFieldInfo() : nullptr;
                    if (pCurrent != nullptr)
                    {
                        // If the existing column lacks auto-increment, the flag is taken off the
                        // copy too, so this step does not try to set it. If the column already has
                        // it, the copy keeps the model's value.
                        if (!pExisting->GetAutoIncrement())
                            pCopy->SetAutoIncrement(0);
                        // Columns that already equal the model are not touched.
                        if (*pCopy != *pCurrent)
                            OperationFieldModify(pExisting.get(), pCopy.get());
                    }
                }
            }
            catch (const CZxException& error)
            {
                m_run.ReportError(error);
                nResult = OR_FINISHED_WITH_ERRORS;
            }
            return OR_SUCCESS;
        });
    // A stop outranks errors collected on the way.
    return nWalk != OR_SUCCESS ? nWalk : nResult;
}

// Nothing is caught here: an index that fails ends the walk, CopyTableStructure reports it and
// returns OR_FAILURE, and the foreign keys of that existing table are not queued.
OperationResult CZxCoreStructure::CopyTableStructureIndexes(CZxTableInfo* pTable, CZxTable* pDst)
{
    if (pDst == nullptr)
        return OR_SUCCESS;
    return ForEachEntry(pTable->GetIndexInfos(), [&](CZxIndexInfo* pIndex, int64_t n, int64_t nCount) {
        SetProgress(n * 100 / nCount);
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        if (pIndex != nullptr && pIndex->GetSelected() && !StatusIndexExists(pDst, pIndex))
            OperationIndexCreate(pDst, pIndex);
        SetProgress((n + 1) * 100 / nCount);
        return OR_SUCCESS;
    });
}

// Creates nothing itself; it queues the selected keys the destination does not have yet.
OperationResult CZxCoreStructure::CopyTableStructureForeignKeys(CZxTableInfo* pTable, CZxTable* pDst)
{
    if (pDst == nullptr)
        return OR_SUCCESS;
    SetProgress(0);
    if (m_run.GetStopRequest())
        return OR_STOPPED;
    QueueForeignKeys(pTable, pDst);
    SetProgress(100);
    return OR_SUCCESS;
}

// The queue holds pointers to the model's tables and keys without owning them, so the model must
// stay alive and unchanged until CreateForeignKeys has run.
void CZxCoreStructure::QueueForeignKeys(CZxTableInfo* pTable, CZxTable* pExisting)
{
    for (CZxForeignKeyInfo* pKey : NonNull(pTable->GetForeignKeyInfos()))
    {
        if (pKey->GetSelected() && (pExisting == nullptr || !StatusForeignKeyExists(pExisting, pKey)))
            m_keys.emplace_back(pTable, pKey);
    }
}

OperationResult CZxCoreStructure::CopyTableStructureSetAutoincrement(CZxTableInfo* pTable, CZxTable* pDst)
{
    if (pDst == nullptr)
        return OR_SUCCESS;
    OperationResult nResult = OR_SUCCESS;
    const OperationResult nWalk = ForEachEntry(pTable->GetFieldInfos(), [&](CZxFieldInfo* pField, int64_t, int64_t) {
        if (pField == nullptr || !pField->GetAutoIncrement())
            return OR_SUCCESS;
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        try
        {
            std::unique_ptr<CZxField> pExisting(MakeField(pDst, pField->GetName()));
            // Skips a column the backend gives no field info for, and one that already has
            // auto-increment, so a repeated run changes nothing.
            if (pExisting && pExisting->GetFieldInfo() != nullptr && !pExisting->GetAutoIncrement())
                OperationFieldSetAutoIncr(pExisting.get(), pField);
        }
        catch (const CZxException& error)
        {
            m_run.ReportError(error);
            // The walk goes on after a failure, and a later success does not clear the result.
            nResult = OR_FAILURE;
        }
        return OR_SUCCESS;
    });
    return nWalk != OR_SUCCESS ? nWalk : nResult;
}

// Runs apart from the table pass because a key may refer to a table created later than its own.
// With an empty queue the loop, and with it the division by nCount, is skipped and the result is
// success.
OperationResult CZxCoreStructure::CreateForeignKeys()
{
    OperationResult nResult = OR_SUCCESS;
    const int64_t nCount = static_cast<int64_t>(m_keys.size());
    int64_t n = 0;
    SetProgressRange(0, 100);
    for (const auto& [pTable, pKey] : m_keys)
    {
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        // The old value of n is used, so four keys show 0, 25, 50 and 75, and 100 follows after
        // the loop.
        SetProgress(n++ * 100 / nCount);
        CZxTableSet* pTableSet = m_run.GetCache().GetTableSetDst(pTable, 0);
        CZxTable* pDst = pTableSet != nullptr ? m_run.GetCache().GetTableDst(pTable, pTableSet, 0) : nullptr;
        if (pDst == nullptr)
        {
            // A table that cannot be opened costs only its own keys; the others are still tried.
            nResult = OR_FINISHED_WITH_ERRORS;
            continue;
        }
        try
        {
            // Checked again at this point because keys of newly created tables were queued without
            // any check.
            if (!StatusForeignKeyExists(pDst, pKey))
                OperationForeignKeyCreate(pDst, pKey);
        }
        catch (const CZxException& error)
        {
            m_run.ReportError(error);
            nResult = OR_FINISHED_WITH_ERRORS;
        }
    }
    // Emptied so that a further call does not go through the same keys again.
    m_keys.clear();
    SetProgress(100);
    return nResult;
}
