/*
 * Presents one table through a description that Refresh reads from the database into m_pTableInfo,
 * and changes its structure with statements built by CZxMSSQLStatements. Create has to run first,
 * because the lookups and counts use m_pTableInfo without checking it. Column, index and foreign
 * key changes end in RunChange, which executes the text and, on request, reads the description
 * again. Positions and names come from the last reading, so they can lag behind the database until
 * the next Refresh. Triggers take a separate path through RunTrigger.
 */
#include "CZxMSSQLTable.h"

#include <type_traits>

#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLField.h"
#include "CZxMSSQLForeignKey.h"
#include "CZxMSSQLIndex.h"
#include "CZxMSSQLStatements.h"
#include "CZxMSSQLTableInfo.h"
#include "CZxMSSQLTableReader.h"
#include "CZxMSSQLTableSet.h"
#include "CZxSqlText.h"

namespace
{
// The name of the default constraint of one column.
const char16_t kDefaultConstraintSql[] =
    u"SELECT dc.name FROM sys.default_constraints dc JOIN sys.columns c ON c.object_id = dc.parent_object_id "
    u"AND c.column_id = dc.parent_column_id WHERE dc.parent_object_id = OBJECT_ID(%s) AND c.name = %s";
// Whether an index is a constraint (primary key or unique), which only ALTER TABLE drops.
const char16_t kIndexKindSql[] =
    u"SELECT is_primary_key, is_unique_constraint FROM sys.indexes WHERE object_id = OBJECT_ID(%s) AND name = %s";
// OBJECT_ID yields NULL when no trigger has the name, so the query returns a row either way and
// the value has to be examined.
const char16_t kTriggerSql[] = u"SELECT OBJECT_ID(%s, N'TR')";

// Bounds are checked before the list is touched, so a -1 from a failed name lookup gives a null
// pointer. The pointer type is deduced from the list's GetHead, which lets one helper serve
// columns, indexes and foreign keys.
template <class TList>
auto* ItemAt(TList& list, int nIndex)
{
    if (nIndex < 0 || nIndex >= list.GetCount())
        return static_cast<std::remove_reference_t<decltype(list.GetHead())>>(nullptr);
    POSITION pos = list.FindIndex(nIndex);
    return list.GetAt(pos);
}

// The N prefix keeps characters outside the database's code page intact; without it a name holding
// them might not match the catalog.
CString NationalLiteral(const CString& strText)
{
    return u"N" + CZxSqlText::QuoteLiteral(strText);
}
} // namespace

CZxMSSQLTable::CZxMSSQLTable() = default;

CZxMSSQLTable::~CZxMSSQLTable() = default;

// The schema argument is ignored; the table set supplies the schema. A table set of another family
// leaves m_pTableSet null, and Refresh then throws through GetConnection.
void CZxMSSQLTable::Create(CZxTableSet* pTableSet, const CString& strName, const CString& /*strSchema*/, int)
{
    m_pTableSet = dynamic_cast<CZxMSSQLTableSet*>(pTableSet);
    m_strName = strName;
    Refresh();
}

CZxMSSQLDatabaseConnection& CZxMSSQLTable::GetConnection() const
{
    if (m_pTableSet == nullptr)
        throw CZxMSSQLException(u"Connection is not established.");
    return m_pTableSet->GetConnection();
}

// The description is replaced as a whole, so fetch pointers from GetTableInfo again after each
// refresh, and expect positions to have shifted.
void CZxMSSQLTable::Refresh()
{
    CZxMSSQLTableReader reader(GetConnection());
    m_pTableInfo = reader.Read(m_strName, FALSE);
}

CString CZxMSSQLTable::GetRowName() const
{
    return GetConnection().QualifiedName(m_strName);
}

CString CZxMSSQLTable::GetStructureName() const
{
    return m_pTableSet->QualifiedName(m_strName);
}

CString CZxMSSQLTable::ObjectLiteral(const CString& strName) const
{
    return GetConnection().ObjectLiteral(strName);
}

// An exact match wins over one that differs in case, wherever it stands. With columns "id" and
// "ID", asking for "ID" gives 1, while "Id" matches neither exactly and gives 0, the first
// caseless match; -1 means no match.
int CZxMSSQLTable::GetFieldIndexByName(const CString& strName)
{
    int nCaseless = -1;
    int nIndex = 0;
    POSITION pos = m_pTableInfo->GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CString strField = m_pTableInfo->GetFieldInfos().GetNext(pos)->GetName();
        if (strField == strName)
            return nIndex;
        if (nCaseless < 0 && strField.CompareNoCase(strName) == 0)
            nCaseless = nIndex;
        ++nIndex;
    }
    return nCaseless;
}

// Here case is ignored from the start, so the first caseless match is returned; -1 when there is
// none.
int CZxMSSQLTable::GetIndexIndexByName(const CString& strName)
{
    int nIndex = 0;
    POSITION pos = m_pTableInfo->GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        if (m_pTableInfo->GetIndexInfos().GetNext(pos)->GetName().CompareNoCase(strName) == 0)
            return nIndex;
        ++nIndex;
    }
    return -1;
}

int CZxMSSQLTable::GetFieldCount()
{
    return m_pTableInfo->GetFieldInfos().GetCount();
}

int CZxMSSQLTable::GetIndexCount()
{
    return m_pTableInfo->GetIndexInfos().GetCount();
}

int CZxMSSQLTable::GetForeignKeyCount()
{
    return m_pTableInfo->GetForeignKeyInfos().GetCount();
}

CZxField* CZxMSSQLTable::GetField(int nIndex)
{
    CZxFieldInfo* pInfo = ItemAt(m_pTableInfo->GetFieldInfos(), nIndex);
    // This object owns the field and keeps one at a time: the next GetField call destroys the one
    // handed out before, also when the new position is out of range and null is returned. GetIndex
    // and GetForeignKey work the same way.
    m_pField.reset(pInfo != nullptr ? new CZxMSSQLField(this, *pInfo) : nullptr);
    return m_pField.get();
}

CZxIndex* CZxMSSQLTable::GetIndex(int nIndex)
{
    CZxIndexInfo* pInfo = ItemAt(m_pTableInfo->GetIndexInfos(), nIndex);
    m_pIndex.reset(pInfo != nullptr ? new CZxMSSQLIndex(this, *pInfo) : nullptr);
    return m_pIndex.get();
}

CZxForeignKey* CZxMSSQLTable::GetForeignKey(int nIndex)
{
    CZxForeignKeyInfo* pInfo = ItemAt(m_pTableInfo->GetForeignKeyInfos(), nIndex);
    m_pForeignKey.reset(pInfo != nullptr ? new CZxMSSQLForeignKey(this, *pInfo) : nullptr);
    return m_pForeignKey.get();
}

CString CZxMSSQLTable::GetFieldName(int nIndex)
{
    const CZxFieldInfo* pInfo = ItemAt(m_pTableInfo->GetFieldInfos(), nIndex);
    // A position out of range gives an empty name, not an error.
    return pInfo != nullptr ? pInfo->GetName() : CString();
}

CString CZxMSSQLTable::GetIndexName(int nIndex)
{
    const CZxIndexInfo* pInfo = ItemAt(m_pTableInfo->GetIndexInfos(), nIndex);
    return pInfo != nullptr ? pInfo->GetName() : CString();
}

CString CZxMSSQLTable::GetForeignKeyName(int nIndex)
{
    const CZxForeignKeyInfo* pInfo = ItemAt(m_pTableInfo->GetForeignKeyInfos(), nIndex);
    return pInfo != nullptr ? pInfo->GetName() : CString();
}

CString CZxMSSQLTable::GetTableName()
{
    return m_strName;
}

int CZxMSSQLTable::SetTableName(const CString&)
{
    return 0;
}

int CZxMSSQLTable::RunChange(const CString& strSql, int bRefresh)
{
    // Empty text is how the statement builders report a column they could not resolve; it is
    // turned into an error here, before the server is contacted.
    if (strSql.IsEmpty())
        GetConnection().ThrowError(u"The definition names a column that cannot be found.");
    GetConnection().ExecuteSQL(strSql);
    // Without a refresh m_pTableInfo still shows the old structure. That suits a series of
    // changes, as long as the last one refreshes or the caller does.
    if (bRefresh)
        Refresh();
    return TRUE;
}

int CZxMSSQLTable::AddFieldEx(CZxFieldInfo* pField, int bRefresh)
{
    if (pField == nullptr)
        GetConnection().ThrowError(u"Invalid argument.");
    return RunChange(CZxMSSQLStatements::AddColumn(GetStructureName(), *pField), bRefresh);
}

int CZxMSSQLTable::AddIndexEx(CZxIndexInfo* pIndex, int bRefresh)
{
    if (pIndex == nullptr)
        GetConnection().ThrowError(u"Invalid argument.");
    return RunChange(CZxMSSQLStatements::AddIndex(GetStructureName(), *pIndex), bRefresh);
}

int CZxMSSQLTable::AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh)
{
    if (pForeignKey == nullptr)
        GetConnection().ThrowError(u"Invalid argument.");
    // The referenced table is placed in the table set's schema, so both ends of the key lie in the
    // same one.
    return RunChange(
        CZxMSSQLStatements::AddForeignKey(GetStructureName(), m_pTableSet->GetTableSchema(), *pForeignKey), bRefresh);
}

// SQL Server will not drop a column while a default constraint depends on it, and that
// constraint's name is often generated, so it is looked up in the catalog. Other servers are left
// alone, as the query reads SQL Server's sys views.
void CZxMSSQLTable::DropDefaultConstraint(const CString& strColumn)
{
    if (!GetConnection().IsSqlServer())
        return;
    CString strSql;
    strSql.Format(kDefaultConstraintSql, ObjectLiteral(m_strName), NationalLiteral(strColumn));
    std::unique_ptr<IAdoRecordset> pRows = GetConnection().Execute(strSql);
    // No row means the column has no default; the name stays empty and nothing is dropped.
    const CString strName = GetConnection().Guard(
        [&] { return pRows->IsEOF() ? CString() : CAdoValue::AsText(pRows->GetValue(0)); });
    if (!strName.IsEmpty())
        GetConnection().ExecuteSQL(CZxMSSQLStatements::DropConstraint(GetStructureName(), strName));
}

int CZxMSSQLTable::RemoveField(int nIndex, int)
{
    // The refresh is forced whatever the caller passed, since positions shift: after removing
    // position 2, the former column 3 answers to 2. Remove several by position from the highest
    // down.
    return RemoveField(GetFieldName(nIndex), TRUE);
}

int CZxMSSQLTable::RemoveField(const CString& strName, int bRefresh)
{
    // Must precede the column's own statement. The two run as separate statements, so if the
    // second fails outside a transaction, the default is already gone.
    DropDefaultConstraint(strName);
    return RunChange(CZxMSSQLStatements::DropColumn(GetStructureName(), strName), bRefresh);
}

int CZxMSSQLTable::RemoveIndex(int nIndex, int)
{
    return RemoveIndex(GetIndexName(nIndex), TRUE);
}

int CZxMSSQLTable::RemoveIndex(const CString& strName, int bRefresh)
{
    CString strSql;
    strSql.Format(kIndexKindSql, ObjectLiteral(m_strName), NationalLiteral(strName));
    std::unique_ptr<IAdoRecordset> pRows = GetConnection().Execute(strSql);
    // Either flag makes the index a constraint. When no row is found the result is false, and DROP
    // INDEX is sent, leaving the server to report the unknown name.
    const BOOL bConstraint = GetConnection().Guard([&] {
        return !pRows->IsEOF() && (CAdoValue::AsInteger(pRows->GetValue(0)) != 0 ||
                                   CAdoValue::AsInteger(pRows->GetValue(1)) != 0);
    });
    const CString strTable = GetStructureName();
    return RunChange(bConstraint ? CZxMSSQLStatements::DropConstraint(strTable, strName)
                                 : CZxMSSQLStatements::DropIndex(strTable, strName),
                     bRefresh);
}

int CZxMSSQLTable::RemoveForeignKey(int nIndex, int)
{
    return RemoveForeignKey(GetForeignKeyName(nIndex), TRUE);
}

int CZxMSSQLTable::RemoveForeignKey(const CString& strName, int bRefresh)
{
    return RunChange(CZxMSSQLStatements::DropConstraint(GetStructureName(), strName), bRefresh);
}

int CZxMSSQLTable::RenameField(int nIndex, const CString& strNewName, int)
{
    return RenameField(GetFieldName(nIndex), strNewName, TRUE);
}

int CZxMSSQLTable::RenameField(const CString& strOldName, const CString& strNewName, int bRefresh)
{
    return RunChange(CZxMSSQLStatements::RenameColumn(GetStructureName(), strOldName, strNewName), bRefresh);
}

int CZxMSSQLTable::ClearAll()
{
    return m_pTableSet->TruncateTable(m_strName);
}

CZxTableInfo* CZxMSSQLTable::GetTableInfo()
{
    return m_pTableInfo.get();
}

CZxDatabaseConnection* CZxMSSQLTable::GetDatabaseConnection()
{
    // Gives null without a table set, where GetConnection would throw, so it can be used to ask
    // whether a connection exists.
    return m_pTableSet != nullptr ? m_pTableSet->GetDatabaseConnection() : nullptr;
}

CZxTableSet* CZxMSSQLTable::GetTableSet()
{
    return m_pTableSet;
}

int CZxMSSQLTable::IsExistTrigger(const CString& strName)
{
    if (!GetConnection().IsSqlServer())
        return FALSE;
    CString strSql;
    strSql.Format(kTriggerSql, ObjectLiteral(strName));
    std::unique_ptr<IAdoRecordset> pRows = GetConnection().Execute(strSql);
    return GetConnection().Guard([&] { return !pRows->IsEOF() && !pRows->GetValue(0).IsNull(); });
}

// Shared path of the three trigger creators, which differ only in the function that writes the
// text. bExists is handed to that function unchanged and is not checked against the database;
// IsExistTrigger can supply it.
void CZxMSSQLTable::RunTrigger(CString (*fnText)(const CZxMSSQLHistoryStore::CTarget&, const CString&, int),
                               const CString& strName, int bExists)
{
    CZxMSSQLDatabaseConnection& connection = GetConnection();
    if (!connection.IsSqlServer())
        connection.ThrowError(u"Change-capture triggers are written only on SQL Server.");
    // The key columns come from the last reading of the table, so refresh after a key change
    // before creating triggers.
    const CZxMSSQLHistoryStore::CTarget target{m_pTableSet->GetTableSchema(), m_strName,
                                               CZxMSSQLHistoryStore::KeyColumnsOf(*m_pTableInfo)};
    // A table without usable key columns is refused before any text is built, because captured
    // changes could not be tied to their rows.
    if (target.keys.empty())
        connection.ThrowError(u"The table " + m_strName + u" has no key that identifies its rows.");
    connection.ExecuteSQL(fnText(target, strName, bExists));
}

void CZxMSSQLTable::CreateInsertTrigger(const CString& strName, int bExists)
{
    RunTrigger(&CZxMSSQLHistoryStore::InsertTrigger, strName, bExists);
}

void CZxMSSQLTable::CreateUpdateTrigger(const CString& strName, int bExists)
{
    RunTrigger(&CZxMSSQLHistoryStore::UpdateTrigger, strName, bExists);
}

void CZxMSSQLTable::CreateDeleteTrigger(const CString& strName, int bExists)
{
    RunTrigger(&CZxMSSQLHistoryStore::DeleteTrigger, strName, bExists);
}

void CZxMSSQLTable::DropTrigger(const CString& strName)
{
    // The trigger is addressed in the table set's schema, as a trigger belongs to the schema of
    // its table. The server raises an error if it does not exist, so ask IsExistTrigger first when
    // that is uncertain.
    GetConnection().ExecuteSQL(u"DROP TRIGGER " + m_pTableSet->QualifiedName(strName));
}
