/*
 * Keeps a snapshot of a schema's table names with a position in it, and turns table changes into
 * DB2 statements run on the connection. Create has to succeed first: the statement methods go
 * through RequireConnection and throw until then, while the cursor methods work on the list alone.
 * Statements pass through RunChange, which can fill the list again afterwards. Adding a table
 * builds the column list before the statement and hands the indexes and keys to a CZxDB2Table
 * after it. Without a refresh the list keeps its old names, so a dropped table can still be found
 * in it.
 */
#include "CZxDB2TableSet.h"

#include "CZxDB2Exception.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2Table.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"

CZxDB2TableSet::~CZxDB2TableSet() = default;

CZxDB2TableSet& CZxDB2TableSet::Create(CZxDB2DatabaseConnection& connection)
{
    // The connection is forgotten first and stored again after the names are read, so a failing
    // GetTableNames leaves the set unconnected and later statements throw.
    m_pConnection = nullptr;
    m_posCurrent = nullptr;
    m_lstNames.RemoveAll();
    connection.GetTableNames(m_lstNames);
    m_posCurrent = m_lstNames.GetHeadPosition();
    m_pConnection = &connection;
    return *this;
}

CZxDB2DatabaseConnection& CZxDB2TableSet::RequireConnection() const
{
    if (m_pConnection == nullptr)
        throw CZxDB2Exception(u"Connection is not established.");
    return *m_pConnection;
}

// Throws without a connection, which supplies the schema. The two parts are quoted apart, so a dot
// inside a name stays part of it: the name a.b in schema S gives "S"."a.b".
CString CZxDB2TableSet::QualifiedName(const CString& strName)
{
    return CZxSqlText::QuoteName(RequireConnection().GetDatabaseSchema()) + u"." + CZxSqlText::QuoteName(strName);
}

void CZxDB2TableSet::RunChange(const CString& strSql, int bRefresh)
{
    // The reference names the connection object itself, so it stays valid while Create clears
    // m_pConnection.
    CZxDB2DatabaseConnection& connection = RequireConnection();
    connection.ExecuteSQL(strSql);
    if (bRefresh)
        Create(connection);
}

// Empty when the cursor is past the end or the list has no names.
CString CZxDB2TableSet::GetTableName()
{
    return m_posCurrent != nullptr ? m_lstNames.GetAt(m_posCurrent) : CString();
}

CString CZxDB2TableSet::BuildColumnList(CZxTableInfo& table)
{
    CString strColumns;
    POSITION pos = table.GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxFieldInfo* pField = table.GetFieldInfos().GetNext(pos);
        if (pField == nullptr || !pField->GetSelected())
            continue;
        // A field of another class has no DB2 definition to offer, so the whole call fails here,
        // before a statement has run. Null and unselected entries were passed over above and are
        // not checked.
        const auto* pDB2Field = dynamic_cast<const CZxDB2FieldInfo*>(pField);
        if (pDB2Field == nullptr)
            throw CZxDB2Exception(u"Invalid argument.");
        if (!strColumns.IsEmpty())
            strColumns += u',';
        strColumns += CZxSqlText::QuoteName(pDB2Field->GetName()) + u" " + pDB2Field->GetDB2FieldFullDefenition();
    }
    if (strColumns.IsEmpty())
        throw CZxDB2Exception(u"No fields.");
    return strColumns;
}

void CZxDB2TableSet::AddIndexesAndKeys(CZxTableInfo& table)
{
    const int bCopyIndexes = table.GetCopyIndexes();
    const int bCopyKeys = table.GetCopyForeignKeys();
    if (!bCopyIndexes && !bCopyKeys)
        return;
    // The table must already exist on the server, as the indexes and keys are added to it by name.
    CZxDB2Table db2Table;
    db2Table.Create(*this, table.GetName());
    // Indexes have to come before keys: a foreign key may refer to this same table, and DB2
    // accepts it only when the referenced columns already form a primary or unique key.
    if (bCopyIndexes)
    {
        POSITION pos = table.GetIndexInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            CZxIndexInfo* pIndex = table.GetIndexInfos().GetNext(pos);
            if (pIndex != nullptr && pIndex->GetSelected())
                db2Table.AddIndexEx(pIndex, TRUE);
        }
    }
    if (bCopyKeys)
    {
        POSITION pos = table.GetForeignKeyInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            CZxForeignKeyInfo* pKey = table.GetForeignKeyInfos().GetNext(pos);
            if (pKey != nullptr && pKey->GetSelected())
                db2Table.AddForeignKeyEx(pKey, TRUE);
        }
    }
}

int CZxDB2TableSet::AddTableEx(CZxTableInfo* pTable, int bRefresh)
{
    if (pTable == nullptr)
        throw CZxDB2Exception(u"Invalid argument.");
    RequireConnection();
    const CString strColumns = BuildColumnList(*pTable);
    // FALSE holds the refresh back, so the list is read once, after the indexes and keys are in
    // place.
    RunChange(u"CREATE TABLE " + QualifiedName(pTable->GetName()) + u" (" + strColumns + u")", FALSE);
    AddIndexesAndKeys(*pTable);
    if (bRefresh)
        Create(RequireConnection());
    return TRUE;
}

int CZxDB2TableSet::RemoveTable(int bRefresh)
{
    return RemoveTable(GetTableName(), bRefresh);
}

int CZxDB2TableSet::RemoveTable(const CString& strName, int bRefresh)
{
    RunChange(u"DROP TABLE " + QualifiedName(strName), bRefresh);
    return TRUE;
}

int CZxDB2TableSet::TruncateTable(const CString& strName)
{
    // The table itself stays, so the name list needs no refresh.
    RunChange(u"DELETE FROM " + QualifiedName(strName), FALSE);
    return TRUE;
}

int CZxDB2TableSet::RenameTable(const CString& strNewName, int bRefresh)
{
    return RenameTable(GetTableName(), strNewName, bRefresh);
}

int CZxDB2TableSet::RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh)
{
    // DB2 takes the new name without a schema, because a renamed table stays in its own.
    RunChange(u"RENAME TABLE " + QualifiedName(strOldName) + u" TO " + CZxSqlText::QuoteName(strNewName), bRefresh);
    return TRUE;
}

int CZxDB2TableSet::GetEOF()
{
    return m_posCurrent == nullptr;
}

int CZxDB2TableSet::MoveFirst()
{
    m_posCurrent = m_lstNames.GetHeadPosition();
    return m_posCurrent != nullptr;
}

// FALSE means the cursor was already past the end. The step off the last name still gives TRUE, so
// a loop must test GetEOF: with one name in the list, the first call returns TRUE and GetEOF is
// then true.
int CZxDB2TableSet::MoveNext()
{
    if (m_posCurrent == nullptr)
        return FALSE;
    m_lstNames.GetNext(m_posCurrent);
    return TRUE;
}

// Stepping back from the first name leaves no position, which GetEOF reports as the end; MoveFirst
// or MoveTo sets the cursor again.
int CZxDB2TableSet::MovePrev()
{
    if (m_posCurrent == nullptr)
        return FALSE;
    m_lstNames.GetPrev(m_posCurrent);
    return TRUE;
}

int CZxDB2TableSet::MoveTo(const CString& strName)
{
    POSITION pos = m_lstNames.Find(strName);
    if (pos == nullptr)
        return FALSE;
    m_posCurrent = pos;
    return TRUE;
}

CZxDB2DatabaseConnection* CZxDB2TableSet::GetDatabaseConnection()
{
    return m_pConnection;
}
