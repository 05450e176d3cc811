/*
 * Carries out schema and data calls on one table entry held in memory by the fake server. A
 * typical method takes the server's lock, records the call in the trace, finds the entry by name
 * through Data() and then reads or changes it. The trace line comes before the checks, so a
 * refused call is recorded too. Overloads that take a position turn it into a name and hand over
 * to the overload by name. Objects returned by pointer belong to the handle and are replaced by
 * the next call of the same getter.
 */
#include "CFakeTableHandle.h"

#include <algorithm>

#include "CFakeCatalog.h"
#include "CFakeConnection.h"
#include "CFakeException.h"
#include "CFakeFieldHandle.h"
#include "CFakeIndexHandle.h"
#include "CFakeKeyHandle.h"
#include "CFakeTableSet.h"
#include "CTestTableInfo.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"

namespace
{
// Erases the first entry whose strName matches, ignoring case, and throws if there is none. It
// serves columns, indexes and keys alike; strWhat only words the error message.
template <class T>
void EraseByName(std::vector<T>& entries, const CString& strName, const CString& strWhat)
{
    const auto found =
        std::ranges::find_if(entries, [&](const T& entry) { return entry.strName.CompareNoCase(strName) == 0; });
    if (found == entries.end())
        throw CFakeException(u"No " + strWhat + u" '" + strName + u"'.");
    entries.erase(found);
}
} // namespace

CFakeTableHandle::CFakeTableHandle(CFakeTableSet& tableSet, const CString& strName)
    : m_tableSet(tableSet), m_strName(strName)
{
    GetServer().Call("Table " + strName.ToUtf8());
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types to
// delete what they own.
CFakeTableHandle::~CFakeTableHandle() = default;

CFakeServer& CFakeTableHandle::GetServer()
{
    return m_tableSet.GetFakeConnection().GetServer();
}

// Takes no lock itself, so the caller must hold the server's lock while it uses the reference.
CFakeDatabase& CFakeTableHandle::Database()
{
    return m_tableSet.GetFakeConnection().GetDatabase();
}

// The reference points into the database's own list, where adding or removing a table can move or
// destroy the entry. Use it under the lock and look it up again afterwards.
CFakeTable& CFakeTableHandle::Data()
{
    CFakeTable* pTable = m_tableSet.GetFakeConnection().GetDatabase().FindTable(m_strName);
    if (pTable == nullptr)
        throw CFakeException(u"No table '" + m_strName + u"'.");
    return *pTable;
}

std::string CFakeTableHandle::TraceName(const CString& strPart) const
{
    return m_strName.ToUtf8() + "." + strPart.ToUtf8();
}

// Checked access for the getters that return objects: with 3 entries, positions 0 to 2 pass, while
// -1 and 3 throw. The result refers into the list and is good only while the caller's lock is
// held.
template <class T>
const T& CFakeTableHandle::At(const std::vector<T>& entries, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(entries.size()))
        throw CFakeException(u"Position outside the list.");
    return entries[nIndex];
}

int CFakeTableHandle::GetFieldIndexByName(const CString& strName)
{
    auto lock = GetServer().Lock();
    return Data().FindColumn(strName);
}

int CFakeTableHandle::GetIndexIndexByName(const CString& strName)
{
    auto lock = GetServer().Lock();
    return Data().FindIndex(strName);
}

int CFakeTableHandle::GetFieldCount()
{
    auto lock = GetServer().Lock();
    return static_cast<int>(Data().columns.size());
}

int CFakeTableHandle::GetIndexCount()
{
    auto lock = GetServer().Lock();
    return static_cast<int>(Data().indexes.size());
}

int CFakeTableHandle::GetForeignKeyCount()
{
    auto lock = GetServer().Lock();
    return static_cast<int>(Data().keys.size());
}

// The field handle gets just the column's name, not its position or entry. Assigning m_pField
// destroys the previous handle, so a pointer from an earlier call must not be used after this one,
// even if it was for another column.
CZxField* CFakeTableHandle::GetField(int nIndex)
{
    auto lock = GetServer().Lock();
    m_pField = std::make_unique<CFakeFieldHandle>(*this, At(Data().columns, nIndex).strName);
    return m_pField.get();
}

// Unlike a field handle, an index handle is built from the entry itself. The one returned before
// is destroyed here.
CZxIndex* CFakeTableHandle::GetIndex(int nIndex)
{
    auto lock = GetServer().Lock();
    m_pIndex = std::make_unique<CFakeIndexHandle>(*this, At(Data().indexes, nIndex));
    return m_pIndex.get();
}

CZxForeignKey* CFakeTableHandle::GetForeignKey(int nIndex)
{
    auto lock = GetServer().Lock();
    m_pKey = std::make_unique<CFakeKeyHandle>(*this, At(Data().keys, nIndex));
    return m_pKey.get();
}

// A position outside the list gives an empty name and no exception, unlike GetField, which goes
// through At.
CString CFakeTableHandle::GetFieldName(int nIndex)
{
    auto lock = GetServer().Lock();
    const auto& columns = Data().columns;
    return nIndex >= 0 && nIndex < static_cast<int>(columns.size()) ? columns[nIndex].strName : CString();
}

CString CFakeTableHandle::GetIndexName(int nIndex)
{
    auto lock = GetServer().Lock();
    const auto& indexes = Data().indexes;
    return nIndex >= 0 && nIndex < static_cast<int>(indexes.size()) ? indexes[nIndex].strName : CString();
}

CString CFakeTableHandle::GetForeignKeyName(int nIndex)
{
    auto lock = GetServer().Lock();
    const auto& keys = Data().keys;
    return nIndex >= 0 && nIndex < static_cast<int>(keys.size()) ? keys[nIndex].strName : CString();
}

// RenameTable takes the lock and throws if the old name is unknown. m_strName follows only after
// it succeeds, so a failed rename leaves the handle on its old name; without this step the next
// Data() would look for a name that is gone.
int CFakeTableHandle::SetTableName(const CString& strName)
{
    m_tableSet.RenameTable(m_strName, strName, TRUE);
    m_strName = strName;
    return TRUE;
}

int CFakeTableHandle::AddFieldEx(CZxFieldInfo* pField, int /*bRefresh*/)
{
    auto lock = GetServer().Lock();
    GetServer().Call("AddFieldEx " + TraceName(pField->GetName()));
    CFakeTable& table = Data();
    if (table.FindColumn(pField->GetName()) >= 0)
        throw CFakeException(u"Column '" + pField->GetName() + u"' exists.");
    table.columns.push_back(CFakeCatalog::DescribeColumn(*pField));
    // Rows store their cells by column position, so each row gets a default value for the new last
    // column. With 2 columns before, a row goes from 2 cells to 3.
    for (auto& row : table.rows)
        row.emplace_back();
    return TRUE;
}

int CFakeTableHandle::AddIndexEx(CZxIndexInfo* pIndex, int /*bRefresh*/)
{
    auto lock = GetServer().Lock();
    GetServer().Call("AddIndexEx " + TraceName(pIndex->GetName()));
    CFakeTable& table = Data();
    if (table.FindIndex(pIndex->GetName()) >= 0)
        throw CFakeException(u"Index '" + pIndex->GetName() + u"' exists.");
    // A table holds at most one primary key, whatever the names of the indexes.
    if (pIndex->GetPrimaryKey() && std::ranges::any_of(table.indexes, [](const CFakeIndex& i) { return i.bPrimaryKey != 0; }))
        throw CFakeException(u"The table has a primary key.");
    // The full description needs the table model that the index belongs to. An index without one
    // is stored with its name alone.
    CZxTableInfo* pModel = pIndex->GetTable();
    CFakeIndex index;
    if (pModel != nullptr)
        index = CFakeCatalog::DescribeIndex(*pModel, *pIndex);
    else
        index.strName = pIndex->GetName();
    table.indexes.push_back(std::move(index));
    return TRUE;
}

// Adds the key only after the name, the referenced table and the existing rows have been checked.
// A refusal throws before push_back, so the table keeps the keys it had.
int CFakeTableHandle::AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int /*bRefresh*/)
{
    auto lock = GetServer().Lock();
    GetServer().Call("AddForeignKeyEx " + TraceName(pForeignKey->GetName()));
    CFakeTable& table = Data();
    if (table.FindKey(pForeignKey->GetName()) >= 0)
        throw CFakeException(u"Key '" + pForeignKey->GetName() + u"' exists.");
    CZxTableInfo* pModel = pForeignKey->GetTable();
    CFakeForeignKey key;
    if (pModel != nullptr)
        key = CFakeCatalog::DescribeKey(*pModel, *pForeignKey);
    else
        key.strName = pForeignKey->GetName();
    CFakeDatabase& database = m_tableSet.GetFakeConnection().GetDatabase();
    if (database.FindTable(key.strRefTable) == nullptr)
        throw CFakeException(u"Key '" + key.strName + u"' references a missing table '" + key.strRefTable + u"'.");
    // As a server does, a key is refused while a row breaks it.
    for (const auto& row : table.rows)
        database.CheckKey(table, key, row);
    table.keys.push_back(std::move(key));
    return TRUE;
}

int CFakeTableHandle::RemoveField(int nIndex, int bRefresh)
{
    return RemoveField(GetFieldName(nIndex), bRefresh);
}

int CFakeTableHandle::RemoveField(const CString& strName, int /*bRefresh*/)
{
    auto lock = GetServer().Lock();
    GetServer().Call("RemoveField " + TraceName(strName));
    CFakeTable& table = Data();
    // The position must be taken before the column is erased, since the name can't be found
    // afterwards. EraseByName throws on an unknown name, so the rows are not touched in that case.
    const int nColumn = table.FindColumn(strName);
    EraseByName(table.columns, strName, u"column");
    // Keeps cells and columns in step: removing column 1 of 3 takes cell 1 out of each row, and
    // the former cell 2 moves to position 1.
    for (auto& row : table.rows)
        row.erase(row.begin() + nColumn);
    return TRUE;
}

// The lock is taken once to find the name and again to remove the index, not held across both
// steps.
int CFakeTableHandle::RemoveIndex(int nIndex, int bRefresh)
{
    return RemoveIndex(GetIndexName(nIndex), bRefresh);
}

int CFakeTableHandle::RemoveIndex(const CString& strName, int /*bRefresh*/)
{
    auto lock = GetServer().Lock();
    GetServer().Call("RemoveIndex " + TraceName(strName));
    EraseByName(Data().indexes, strName, u"index");
    return TRUE;
}

int CFakeTableHandle::RemoveForeignKey(int nIndex, int bRefresh)
{
    return RemoveForeignKey(GetForeignKeyName(nIndex), bRefresh);
}

int CFakeTableHandle::RemoveForeignKey(const CString& strName, int /*bRefresh*/)
{
    auto lock = GetServer().Lock();
    GetServer().Call("RemoveForeignKey " + TraceName(strName));
    EraseByName(Data().keys, strName, u"key");
    return TRUE;
}

int CFakeTableHandle::RenameField(int nIndex, const CString& strNewName, int bRefresh)
{
    return RenameField(GetFieldName(nIndex), strNewName, bRefresh);
}

int CFakeTableHandle::RenameField(const CString& strOldName, const CString& strNewName, int /*bRefresh*/)
{
    auto lock = GetServer().Lock();
    GetServer().Call("RenameField " + TraceName(strOldName));
    CFakeTable& table = Data();
    const int nColumn = table.FindColumn(strOldName);
    if (nColumn < 0)
        throw CFakeException(u"No column '" + strOldName + u"'.");
    // Cells are found by position, so the rows need no change when a column gets another name.
    table.columns[nColumn].strName = strNewName;
    return TRUE;
}

// Empties the rows directly; columns, indexes, keys and trigger names stay.
int CFakeTableHandle::ClearAll()
{
    auto lock = GetServer().Lock();
    GetServer().Call("ClearAll " + m_strName.ToUtf8());
    Data().rows.clear();
    return TRUE;
}

CZxTableInfo* CFakeTableHandle::GetTableInfo()
{
    auto lock = GetServer().Lock();
    // The description is read again on each call, and the one returned before is destroyed.
    m_pInfo = CFakeCatalog::Read(Data());
    return m_pInfo.get();
}

CZxDatabaseConnection* CFakeTableHandle::GetDatabaseConnection()
{
    return &m_tableSet.GetFakeConnection();
}

CZxTableSet* CFakeTableHandle::GetTableSet()
{
    return &m_tableSet;
}

int CFakeTableHandle::IsExistTrigger(const CString& strName)
{
    auto lock = GetServer().Lock();
    return Data().triggers.contains(strName) ? 1 : 0;
}

// The kind goes only into the trace. The table keeps just the trigger's name, so IsExistTrigger
// and DropTrigger don't tell insert, update and delete triggers apart.
void CFakeTableHandle::CreateTrigger(const char* pszKind, const CString& strName)
{
    auto lock = GetServer().Lock();
    GetServer().Call(std::string(pszKind) + " " + TraceName(strName));
    Data().triggers.insert(strName);
}

void CFakeTableHandle::CreateInsertTrigger(const CString& strName, int /*bExists*/)
{
    CreateTrigger("CreateInsertTrigger", strName);
}

void CFakeTableHandle::CreateUpdateTrigger(const CString& strName, int /*bExists*/)
{
    CreateTrigger("CreateUpdateTrigger", strName);
}

void CFakeTableHandle::CreateDeleteTrigger(const CString& strName, int /*bExists*/)
{
    CreateTrigger("CreateDeleteTrigger", strName);
}

void CFakeTableHandle::DropTrigger(const CString& strName)
{
    auto lock = GetServer().Lock();
    GetServer().Call("DropTrigger " + TraceName(strName));
    // Erasing a name that isn't there changes nothing and doesn't throw, though the call is still
    // in the trace.
    Data().triggers.erase(strName);
}
