/*
 * Walks and changes the list of tables in a fake database. The cursor is the current table's name,
 * not a position, so each move searches the list again under the server's lock, and an empty name
 * means the end. Methods without a table name act on the current one by passing m_strCurrent to
 * their named overload. Changes are recorded in the trace before they are checked, and an unknown
 * or duplicate table name throws.
 */
#include "CFakeTableSet.h"

#include <algorithm>

#include "CFakeCatalog.h"
#include "CFakeConnection.h"
#include "CFakeException.h"
#include "CZxTableInfo.h"

// A new set already stands on the first table, or at the end if the database has none.
CFakeTableSet::CFakeTableSet(CFakeConnection& connection) : m_connection(connection)
{
    m_connection.GetServer().Call("TableSet " + connection.GetName().ToUtf8());
    MoveFirst();
}

CString CFakeTableSet::GetTableName()
{
    return m_strCurrent;
}

int CFakeTableSet::AddTableEx(CZxTableInfo* pTable, int /*bRefresh*/)
{
    auto lock = m_connection.GetServer().Lock();
    m_connection.GetServer().Call("AddTableEx " + pTable->GetName().ToUtf8());
    CFakeDatabase& database = m_connection.GetDatabase();
    if (database.FindTable(pTable->GetName()) != nullptr)
        throw CFakeException(u"Table '" + pTable->GetName() + u"' exists.");
    CFakeTable table = CFakeCatalog::Describe(*pTable);
    for (const CFakeForeignKey& key : table.keys)
    {
        // The new table is not in the database yet, so a key that references its own table must be
        // let through by name. Without that test, a table with a parent key to itself could not be
        // created.
        if (key.strRefTable.CompareNoCase(table.strName) != 0 && database.FindTable(key.strRefTable) == nullptr)
            throw CFakeException(u"Key '" + key.strName + u"' references a missing table '" + key.strRefTable + u"'.");
    }
    // Reached only when all keys have passed, so a refused table leaves the database as it was.
    database.tables.push_back(std::move(table));
    return TRUE;
}

int CFakeTableSet::RemoveTable(int bRefresh)
{
    return RemoveTable(m_strCurrent, bRefresh);
}

int CFakeTableSet::RemoveTable(const CString& strName, int /*bRefresh*/)
{
    auto lock = m_connection.GetServer().Lock();
    m_connection.GetServer().Call("RemoveTable " + strName.ToUtf8());
    auto& tables = m_connection.GetDatabase().tables;
    const auto found = std::ranges::find_if(tables, [&](const CFakeTable& t) { return t.strName.CompareNoCase(strName) == 0; });
    if (found == tables.end())
        throw CFakeException(u"No table '" + strName + u"'.");
    tables.erase(found);
    return TRUE;
}

int CFakeTableSet::TruncateTable(const CString& strName)
{
    auto lock = m_connection.GetServer().Lock();
    m_connection.GetServer().Call("TruncateTable " + strName.ToUtf8());
    CFakeTable* pTable = m_connection.GetDatabase().FindTable(strName);
    if (pTable == nullptr)
        throw CFakeException(u"No table '" + strName + u"'.");
    // Only the rows go; the table and its structure stay in the list.
    pTable->rows.clear();
    return TRUE;
}

int CFakeTableSet::RenameTable(const CString& strNewName, int bRefresh)
{
    return RenameTable(m_strCurrent, strNewName, bRefresh);
}

int CFakeTableSet::RenameTable(const CString& strOldName, const CString& strNewName, int /*bRefresh*/)
{
    auto lock = m_connection.GetServer().Lock();
    m_connection.GetServer().Call("RenameTable " + strOldName.ToUtf8() + " " + strNewName.ToUtf8());
    CFakeTable* pTable = m_connection.GetDatabase().FindTable(strOldName);
    if (pTable == nullptr)
        throw CFakeException(u"No table '" + strOldName + u"'.");
    pTable->strName = strNewName;
    return TRUE;
}

// Reads only the set's own state, so it needs no lock.
int CFakeTableSet::GetEOF()
{
    return m_strCurrent.IsEmpty();
}

int CFakeTableSet::MoveFirst()
{
    auto lock = m_connection.GetServer().Lock();
    const auto& tables = m_connection.GetDatabase().tables;
    m_strCurrent = tables.empty() ? CString() : tables.front().strName;
    return !m_strCurrent.IsEmpty();
}

int CFakeTableSet::MoveNext()
{
    auto lock = m_connection.GetServer().Lock();
    const auto& tables = m_connection.GetDatabase().tables;
    for (std::size_t n = 0; n < tables.size(); ++n)
    {
        if (tables[n].strName == m_strCurrent)
        {
            // With tables A, B and C, a move from B gives C and TRUE; a move from C gives the
            // empty name and FALSE.
            m_strCurrent = n + 1 < tables.size() ? tables[n + 1].strName : CString();
            return !m_strCurrent.IsEmpty();
        }
    }
    // A current name that is not in the list, for example because its table was removed, ends the
    // walk.
    m_strCurrent = CString();
    return FALSE;
}

int CFakeTableSet::MovePrev()
{
    auto lock = m_connection.GetServer().Lock();
    const auto& tables = m_connection.GetDatabase().tables;
    // Starts at 1 because the first table has none before it. When nothing matches, the result is
    // FALSE and the cursor stays where it was.
    for (std::size_t n = 1; n < tables.size(); ++n)
    {
        if (tables[n].strName == m_strCurrent)
        {
            m_strCurrent = tables[n - 1].strName;
            return TRUE;
        }
    }
    return FALSE;
}

int CFakeTableSet::MoveTo(const CString& strName)
{
    auto lock = m_connection.GetServer().Lock();
    CFakeTable* pTable = m_connection.GetDatabase().FindTable(strName);
    if (pTable == nullptr)
        return FALSE;
    // Takes the name as the table stores it, not as the caller wrote it, because MoveNext and
    // MovePrev search for it with ==.
    m_strCurrent = pTable->strName;
    return TRUE;
}

CZxDatabaseConnection* CFakeTableSet::GetDatabaseConnection()
{
    return &m_connection;
}
