/*
 * Runs the statements that act on whole tables and keeps a cursor over a copied list of table
 * names. Create must come first, because it stores the connection that GetConnection returns, and
 * GetConnection throws without one. Creating, dropping and renaming go through RunChange; without
 * its refresh the list and cursor still show the names from before. Emptying a table changes no
 * name and bypasses it. A null cursor position means both the end of the list and no current
 * table.
 */
#include "CZxMSSQLTableSet.h"

#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLStatements.h"
#include "CZxTableInfo.h"

namespace
{
// SQL Server's error for TRUNCATE TABLE on a table that a foreign key refers to.
constexpr int ERROR_TRUNCATE_REFERENCED = 4712;
} // namespace

CZxMSSQLTableSet::~CZxMSSQLTableSet() = default;

void CZxMSSQLTableSet::Create(CZxDatabaseConnection* pConnection)
{
    // The cast gives null for a null pointer and for a connection of another kind, so one test
    // covers both.
    m_pConnection = dynamic_cast<CZxMSSQLDatabaseConnection*>(pConnection);
    if (m_pConnection == nullptr)
        throw CZxMSSQLException(u"Connection is not established.");
    Refresh();
}

CZxMSSQLDatabaseConnection& CZxMSSQLTableSet::GetConnection() const
{
    if (m_pConnection == nullptr)
        throw CZxMSSQLException(u"Connection is not established.");
    return *m_pConnection;
}

void CZxMSSQLTableSet::Refresh()
{
    CList<CString> lstNames;
    // Read into a local list first, so that the old names and cursor survive if the query throws.
    GetConnection().GetTableNames(lstNames);
    m_lstNames.RemoveAll();
    POSITION pos = lstNames.GetHeadPosition();
    while (pos != nullptr)
        m_lstNames.AddTail(lstNames.GetNext(pos));
    // RemoveAll has ended the old position, so the cursor must be set again; it is null for an
    // empty schema.
    m_posCurrent = m_lstNames.GetHeadPosition();
}

CString CZxMSSQLTableSet::GetTableSchema() const
{
    return GetConnection().GetSchema();
}

CString CZxMSSQLTableSet::QualifiedName(const CString& strName) const
{
    return CZxMSSQLStatements::QualifiedName(GetTableSchema(), strName);
}

void CZxMSSQLTableSet::RunChange(const CString& strSql, int bRefresh)
{
    GetConnection().ExecuteSQL(strSql);
    if (bRefresh)
        Refresh();
}

CString CZxMSSQLTableSet::GetTableName()
{
    return m_posCurrent != nullptr ? m_lstNames.GetAt(m_posCurrent) : CString();
}

int CZxMSSQLTableSet::AddTableEx(CZxTableInfo* pTable, int bRefresh)
{
    if (pTable == nullptr)
        GetConnection().ThrowError(u"Invalid argument.");
    const CString strSql = CZxMSSQLStatements::CreateTable(QualifiedName(pTable->GetName()), *pTable);
    if (strSql.IsEmpty())
        GetConnection().ThrowError(u"No fields.");
    RunChange(strSql, bRefresh);
    return TRUE;
}

int CZxMSSQLTableSet::RemoveTable(int bRefresh)
{
    if (m_posCurrent == nullptr)
        GetConnection().ThrowError(u"No current table.");
    // The name is passed as a copy, so it does not depend on the list that the refresh clears.
    return RemoveTable(GetTableName(), bRefresh);
}

int CZxMSSQLTableSet::RemoveTable(const CString& strName, int bRefresh)
{
    RunChange(CZxMSSQLStatements::DropTable(QualifiedName(strName)), bRefresh);
    return TRUE;
}

int CZxMSSQLTableSet::TruncateTable(const CString& strName)
{
    const CString strTable = QualifiedName(strName);
    try
    {
        GetConnection().ExecuteSQL(CZxMSSQLStatements::TruncateTable(strTable));
    }
    catch (const CZxMSSQLException& e)
    {
        // Only this error leads to the DELETE; others go on to the caller. Unlike TRUNCATE, DELETE
        // does not reset an identity column's counter.
        if (e.GetErrNumber() != ERROR_TRUNCATE_REFERENCED)
            throw;
        GetConnection().ExecuteSQL(CZxMSSQLStatements::DeleteAll(strTable));
    }
    return TRUE;
}

int CZxMSSQLTableSet::RenameTable(const CString& strNewName, int bRefresh)
{
    if (m_posCurrent == nullptr)
        GetConnection().ThrowError(u"No current table.");
    return RenameTable(GetTableName(), strNewName, bRefresh);
}

int CZxMSSQLTableSet::RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh)
{
    RunChange(CZxMSSQLStatements::RenameTable(QualifiedName(strOldName), strNewName), bRefresh);
    return TRUE;
}

int CZxMSSQLTableSet::GetEOF()
{
    return m_posCurrent == nullptr;
}

int CZxMSSQLTableSet::MoveFirst()
{
    m_posCurrent = m_lstNames.GetHeadPosition();
    return m_posCurrent != nullptr;
}

int CZxMSSQLTableSet::MoveNext()
{
    // GetNext advances the cursor itself, and past the last name it becomes null. MoveNext and
    // MovePrev then do nothing until MoveFirst, MoveTo or a refresh sets a position.
    if (m_posCurrent != nullptr)
        m_lstNames.GetNext(m_posCurrent);
    return m_posCurrent != nullptr;
}

int CZxMSSQLTableSet::MovePrev()
{
    if (m_posCurrent != nullptr)
        m_lstNames.GetPrev(m_posCurrent);
    return m_posCurrent != nullptr;
}

int CZxMSSQLTableSet::MoveTo(const CString& strName)
{
    POSITION pos = m_lstNames.GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext moves pos on before the names are compared, so the position of the match is kept
        // here.
        const POSITION posHere = pos;
        if (m_lstNames.GetNext(pos) == strName)
        {
            m_posCurrent = posHere;
            return TRUE;
        }
    }
    return FALSE;
}

CZxDatabaseConnection* CZxMSSQLTableSet::GetDatabaseConnection()
{
    return m_pConnection;
}
