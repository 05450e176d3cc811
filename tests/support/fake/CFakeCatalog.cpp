/*
 * Converts table descriptions in both directions. Describe walks the selected fields, indexes and
 * keys of the metadata and copies them into plain entries that know columns by name; Read builds
 * new metadata from such entries and has it look up the IDs again. A name found through an ID wins
 * over the name stored beside it, so a renamed field or table is followed into the indexes and
 * keys that use it. Rows take no part in either direction.
 */
#include "CFakeCatalog.h"

#include "CTestFieldInfo.h"
#include "CTestForeignKeyFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexFieldInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"

namespace
{
// The name of a column of the table by its field ID, else the name the column entry carries.
CString ColumnName(const CZxTableInfo& table, const CString& strID, const CString& strName)
{
    // The cast only lets GetFieldInfoByID be called on a const table. A column entry that still
    // carries the name qty, but whose ID leads to a field now named amount, gives amount.
    const CZxFieldInfo* pField = const_cast<CZxTableInfo&>(table).GetFieldInfoByID(strID);
    return pField != nullptr ? pField->GetName() : strName;
}

template <class T, class F>
void ForEachSelected(const CList<T*>& entries, F&& f)
{
    POSITION pos = entries.GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext moves pos on before the entry is looked at, so a null or unselected entry is
        // passed over and the loop still advances.
        const T* pEntry = entries.GetNext(pos);
        if (pEntry != nullptr && pEntry->GetSelected())
            f(*pEntry);
    }
}
} // namespace

CFakeColumn CFakeCatalog::DescribeColumn(const CZxFieldInfo& field)
{
    CFakeColumn column;
    column.strName = field.GetName();
    column.strType = field.GetSQLType();
    column.nLength = field.GetSQLLength();
    column.nScale = field.GetSQLScale();
    column.bNullable = field.GetNULLable();
    column.bAutoIncrement = field.GetAutoIncrement();
    return column;
}

// Columns are added in the order of the index's own list; CFakeTable::KeyColumns hands that order
// on as the order of the key.
CFakeIndex CFakeCatalog::DescribeIndex(const CZxTableInfo& table, const CZxIndexInfo& index)
{
    CFakeIndex entry;
    entry.strName = index.GetName();
    entry.bPrimaryKey = index.GetPrimaryKey();
    entry.bUnique = index.GetUnique();
    POSITION pos = index.GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = index.GetIndexFieldInfos().GetNext(pos);
        if (pColumn != nullptr)
            entry.columns.push_back(ColumnName(table, pColumn->GetFieldID(), pColumn->GetFieldName()));
    }
    return entry;
}

CFakeForeignKey CFakeCatalog::DescribeKey(const CZxTableInfo& table, const CZxForeignKeyInfo& key)
{
    CFakeForeignKey entry;
    entry.strName = key.GetName();
    entry.strRefTable = key.GetRefTableName();
    // The table name stored in the key is the fallback. It stands when the description belongs to
    // no database or the database has no table with that ID.
    const CZxDatabaseInfo* pDatabase = table.GetDatabaseInfo();
    const CZxTableInfo* pRefTable = pDatabase != nullptr ? pDatabase->FindTableByID(key.GetRefTableID()) : nullptr;
    if (pRefTable != nullptr)
        entry.strRefTable = pRefTable->GetName();
    POSITION pos = key.GetForeignKeyFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = key.GetForeignKeyFieldInfos().GetNext(pos);
        if (pPair == nullptr)
            continue;
        // Each pair adds one name to columns and one to refColumns, so the same position in both
        // lists means the same pair. CFakeDatabase::CheckKey relies on this when it reads
        // refColumns[n].
        entry.columns.push_back(ColumnName(table, pPair->GetFieldID(), pPair->GetFieldName()));
        entry.refColumns.push_back(pRefTable != nullptr
                                       ? ColumnName(*pRefTable, pPair->GetRefFieldID(), pPair->GetRefFieldName())
                                       : pPair->GetRefFieldName());
    }
    return entry;
}

CFakeTable CFakeCatalog::Describe(const CZxTableInfo& table)
{
    CFakeTable entry;
    entry.strName = table.GetName();
    ForEachSelected(table.GetFieldInfos(), [&](const CZxFieldInfo& field) { entry.columns.push_back(DescribeColumn(field)); });
    // Indexes and keys need the whole table beside their own entry, because their columns are
    // field IDs that only the table can turn into names.
    ForEachSelected(table.GetIndexInfos(),
                    [&](const CZxIndexInfo& index) { entry.indexes.push_back(DescribeIndex(table, index)); });
    ForEachSelected(table.GetForeignKeyInfos(),
                    [&](const CZxForeignKeyInfo& key) { entry.keys.push_back(DescribeKey(table, key)); });
    return entry;
}

std::unique_ptr<CTestTableInfo> CFakeCatalog::Read(const CFakeTable& table)
{
    auto pTable = std::make_unique<CTestTableInfo>();
    pTable->SetName(table.strName);
    // The source name gets the same value, so the description leads to the same table in either
    // role, for example in CFakeConnection::GetRecordsCountTable, which chooses the name by role.
    pTable->SetSrcName(table.strName);
    for (const CFakeColumn& column : table.columns)
    {
        // The parts made with new are handed to the table as raw pointers; this method keeps none
        // and deletes none.
        auto* pField = new CTestFieldInfo();
        pField->SetName(column.strName);
        pField->SetSrcName(column.strName);
        pField->SetSQLType(column.strType);
        pField->SetSQLLength(column.nLength);
        pField->SetSQLScale(column.nScale);
        pField->SetNULLable(column.bNullable);
        pField->SetAutoIncrement(column.bAutoIncrement);
        pTable->AddField(pField);
    }
    for (const CFakeIndex& index : table.indexes)
    {
        auto* pIndex = new CTestIndexInfo();
        pIndex->SetName(index.strName);
        pIndex->SetSrcName(index.strName);
        pIndex->SetPrimaryKey(index.bPrimaryKey);
        pIndex->SetUnique(index.bUnique);
        for (const CString& strColumn : index.columns)
            pIndex->AddIndexFieldInfo(new CTestIndexFieldInfo(CZxIndexFieldInfo::BY_COLUMN_NAME, strColumn));
        pTable->AddIndex(pIndex);
    }
    for (const CFakeForeignKey& key : table.keys)
    {
        auto* pKey = new CTestForeignKeyInfo();
        pKey->SetName(key.strName);
        pKey->SetSrcName(key.strName);
        pKey->SetRefTableName(key.strRefTable);
        // The loop runs over columns but also reads refColumns at the same position, so the entry
        // needs at least as many referenced columns as columns.
        for (std::size_t n = 0; n < key.columns.size(); ++n)
            pKey->AddForeignKeyFieldInfo(new CTestForeignKeyFieldInfo(CZxForeignKeyFieldInfo::BY_COLUMN_NAME,
                                                                      key.columns[n], key.refColumns[n]));
        pTable->AddForeignKey(pKey);
    }
    // This has to come last: index and key columns were added by name only, and their IDs can be
    // looked up once the description is complete.
    pTable->RetrieveIDs();
    return pTable;
}
