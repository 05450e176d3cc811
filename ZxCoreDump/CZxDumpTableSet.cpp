/*
 * Writes the statements that create, drop and rename whole tables and keeps the connection's list
 * of table descriptions in step with them. Create must run first, since it supplies the connection
 * and the list that the other methods use. A new table is checked, its clauses are gathered into
 * text inside and after the parentheses, the statement is written, and a clone then joins the
 * list. The cursor is a current entry plus the position after it, so removing an entry has to
 * adjust both before the list changes.
 */
#include "CZxDumpTableSet.h"

#include <algorithm>

#include "CZxDatabaseInfo.h"
#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpFieldInfo.h"
#include "CZxDumpForeignKeyInfo.h"
#include "CZxDumpIndexInfo.h"
#include "CZxDumpMessages.h"
#include "CZxDumpText.h"
#include "CZxTableInfo.h"
#include "CollectionTools.h"

namespace
{
// Shared by two checks in CheckTable: a table with no fields at all, and one whose fields are all
// unselected.
constexpr int CODE_NO_FIELDS = 5;
constexpr int CODE_DROP_NO_NAME = 6;
constexpr int CODE_RENAME_NO_NAME = 8;
constexpr int CODE_RENAME_NOT_FOUND = 9;

// Whether a part of another kind stops the table: selected fields and keys do, indexes always.
template <class TPart, class T>
bool HasForeignPart(const CList<T*>& parts, DBTypes nKind, bool bSelectedOnly)
{
    return std::ranges::any_of(NonNull(parts), [&](const T* pPart) {
        // Both tests are needed: the kind tells the dialects apart, while the cast proves the
        // class that ForEachSelected later relies on without testing again.
        return (!bSelectedOnly || pPart->GetSelected()) &&
               (pPart->GetDBType() != nKind || dynamic_cast<const TPart*>(pPart) == nullptr);
    });
}

// Calls f for every selected part; CheckTable has made sure they are all of the script family.
template <class TPart, class T, class F>
void ForEachSelected(const CList<T*>& parts, F&& f)
{
    for (const T* pPart : NonNull(parts))
    {
        // The unchecked cast holds only after CheckTable has passed for the same table.
        if (pPart->GetSelected())
            f(*static_cast<const TPart*>(pPart));
    }
}
} // namespace

CZxDumpTableSet::CZxDumpTableSet() = default;

CZxDumpTableSet::~CZxDumpTableSet() = default;

void CZxDumpTableSet::Create(CZxDumpDatabaseConnection* pConnection)
{
    // Both pointers are borrowed; the set deletes neither the connection nor its database
    // description.
    m_pConnection = pConnection;
    m_pDatabaseInfo = pConnection->GetDatabaseInfo(0, 0);
    MoveFirst();
}

CString CZxDumpTableSet::GetTableName()
{
    return m_pCurrent != nullptr ? m_pCurrent->GetName() : CString();
}

int CZxDumpTableSet::AddTableEx(CZxTableInfo* pTable, int bRefresh)
{
    // Runs before any output, so a rejected table leaves both the script and the list unchanged.
    CheckTable(*pTable);
    CString strInside;
    CString strAfter;
    CStringList warnings;
    GetDialect().NoteName(pTable->GetName(), warnings);
    BuildTableParts(*pTable, strInside, strAfter, warnings);
    if (m_pConnection->GetInsertComments())
        m_pConnection->WriteQuery(GetDialect().GetMessages().Format(CZxDumpMessages::IDS_TABLE_COMMENT,
                                                                    CZxDumpText::ForComment(pTable->GetName())));
    // Warnings about names and left-out parts go out before the statement they concern, after the
    // optional comment.
    m_pConnection->Warn(warnings);
    m_pConnection->WriteQuery(u"CREATE TABLE " + GetDialect().QualifyName(GetSchemaName(), pTable->GetName()) + u" (" +
                              strInside + u"); " + strAfter);
    // The list receives a clone, so pTable itself is not linked into it and later renames or drops
    // do not touch the caller's object.
    m_pDatabaseInfo->AddTable(static_cast<CZxTableInfo*>(pTable->Clone(1)));
    // Refreshing binds the set again and so puts the cursor back on the first table; without it
    // the cursor stays where it was.
    if (bRefresh)
        Create(m_pConnection);
    return TRUE;
}

int CZxDumpTableSet::RemoveTable(int bRefresh)
{
    // Past the last table the cursor's name is empty, so this ends in code 6.
    return RemoveTable(GetTableName(), bRefresh);
}

int CZxDumpTableSet::RemoveTable(const CString& strName, int bRefresh)
{
    if (strName.IsEmpty())
        GetDialect().ThrowError(CODE_DROP_NO_NAME);
    m_pConnection->WriteQuery(GetDialect().BuildDropTable(GetSchemaName(), strName));
    CList<CZxTableInfo*>& tables = m_pDatabaseInfo->GetTableInfos();
    // The statement above is written whether or not the table is listed; only the bookkeeping
    // depends on finding it.
    if (CZxTableInfo* pTable = FindTable(strName))
    {
        // Must come before RemoveAt, because Forget reads the list at the saved position, which is
        // invalid once its entry is gone.
        Forget(pTable);
        tables.RemoveAt(tables.Find(pTable));
        delete pTable;
    }
    if (bRefresh)
        Create(m_pConnection);
    return TRUE;
}

int CZxDumpTableSet::TruncateTable(const CString& /*strName*/)
{
    return TRUE;
}

int CZxDumpTableSet::RenameTable(const CString& strNewName, int bRefresh)
{
    return RenameTable(GetTableName(), strNewName, bRefresh);
}

int CZxDumpTableSet::RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh)
{
    // Tested before the empty check, so two empty names also return TRUE instead of throwing.
    if (strOldName == strNewName)
        return TRUE;
    if (strOldName.IsEmpty() || strNewName.IsEmpty())
        GetDialect().ThrowError(CODE_RENAME_NO_NAME);
    // Unlike a drop, a rename needs the table in the list, and this is settled before anything is
    // written.
    CZxTableInfo* pTable = FindTable(strOldName);
    if (pTable == nullptr)
        GetDialect().ThrowError(CODE_RENAME_NOT_FOUND);
    m_pConnection->WriteQuery(GetDialect().BuildRenameTable(GetSchemaName(), strOldName, strNewName));
    // The entry is renamed in place, so the cursor's pointer and position stay valid.
    pTable->SetName(strNewName);
    if (bRefresh)
        Create(m_pConnection);
    return TRUE;
}

int CZxDumpTableSet::GetEOF()
{
    // Both must be null: after the current table is dropped m_pCurrent is null, yet m_posNext may
    // still lead to further tables.
    return m_pCurrent == nullptr && m_posNext == nullptr;
}

int CZxDumpTableSet::MoveFirst()
{
    // Before Create there is no database, so the position is null and MoveNext reports FALSE.
    m_posNext = m_pDatabaseInfo != nullptr ? m_pDatabaseInfo->GetTableInfos().GetHeadPosition() : nullptr;
    return MoveNext();
}

int CZxDumpTableSet::MoveNext()
{
    if (m_posNext == nullptr)
    {
        m_pCurrent = nullptr;
        return FALSE;
    }
    // GetNext returns the entry and advances m_posNext, which therefore stays one step ahead of
    // m_pCurrent.
    m_pCurrent = m_pDatabaseInfo->GetTableInfos().GetNext(m_posNext);
    return TRUE;
}

int CZxDumpTableSet::MovePrev()
{
    CList<CZxTableInfo*>& tables = m_pDatabaseInfo->GetTableInfos();
    POSITION posCurrent = m_pCurrent != nullptr ? tables.Find(m_pCurrent) : nullptr;
    // Also returns FALSE when there is no current table, so the cursor cannot step back after
    // running past the end.
    if (posCurrent == nullptr || posCurrent == tables.GetHeadPosition())
        return FALSE;
    POSITION posPrev = posCurrent;
    // GetPrev returns the entry it leaves, so the previous one is fetched with GetAt. In a list A,
    // B, C with B current, A becomes current and m_posNext points at B, so MoveNext returns to B.
    tables.GetPrev(posPrev);
    m_pCurrent = tables.GetAt(posPrev);
    m_posNext = posCurrent;
    return TRUE;
}

int CZxDumpTableSet::MoveTo(const CString& strName)
{
    // The search restarts from the first table whatever the cursor's position, and a hit leaves
    // the cursor on the match.
    for (MoveFirst(); m_pCurrent != nullptr; MoveNext())
    {
        if (GetTableName() == strName)
            return TRUE;
    }
    MoveFirst();
    return FALSE;
}

CZxDatabaseConnection* CZxDumpTableSet::GetDatabaseConnection()
{
    return m_pConnection;
}

int CZxDumpTableSet::AddTable(const CString& /*strName*/, const CString& /*strDefinition*/, int /*bRefresh*/)
{
    GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    return FALSE;
}

CZxTableInfo* CZxDumpTableSet::FindTable(const CString& strName) const
{
    POSITION pos = m_pDatabaseInfo->GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxTableInfo* pTable = m_pDatabaseInfo->GetTableInfos().GetNext(pos);
        if (pTable != nullptr && pTable->GetName() == strName)
            return pTable;
    }
    return nullptr;
}

const CZxDumpDialect& CZxDumpTableSet::GetDialect() const
{
    return m_pConnection->GetDialect();
}

CString CZxDumpTableSet::GetSchemaName() const
{
    return m_pConnection->GetSchemaName();
}

void CZxDumpTableSet::CheckTable(const CZxTableInfo& table) const
{
    const DBTypes nKind = GetDialect().GetDBType();
    // The order of the checks decides the code: a table of another kind that also has no fields
    // gives 5, not 2.
    if (table.GetFieldInfos().IsEmpty())
        GetDialect().ThrowError(CODE_NO_FIELDS);
    if (table.GetDBType() != nKind)
        GetDialect().ThrowError(CZxDumpDialect::CODE_WRONG_TYPE);
    if (HasForeignPart<CZxDumpFieldInfo>(table.GetFieldInfos(), nKind, true) ||
        HasForeignPart<CZxDumpIndexInfo>(table.GetIndexInfos(), nKind, false) ||
        HasForeignPart<CZxDumpForeignKeyInfo>(table.GetForeignKeyInfos(), nKind, true))
        GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    const auto selected = [](const CZxFieldInfo* pField) { return pField->GetSelected() != 0; };
    if (std::ranges::none_of(NonNull(table.GetFieldInfos()), selected))
        GetDialect().ThrowError(CODE_NO_FIELDS);
}

void CZxDumpTableSet::BuildTableParts(const CZxTableInfo& table, CString& strInside, CString& strAfter,
                                      CStringList& warnings) const
{
    // Columns go first because each foreign key puts ", " in front of itself without looking at
    // what precedes it. CheckTable's demand for a selected field ensures that a column is there.
    AppendColumns(table, strInside, warnings);
    AppendIndexes(table, strInside, strAfter, warnings);
    AppendForeignKeys(table, strInside, strAfter, warnings);
}

void CZxDumpTableSet::AppendColumns(const CZxTableInfo& table, CString& strInside, CStringList& warnings) const
{
    const CZxDumpDialect& dialect = GetDialect();
    ForEachSelected<CZxDumpFieldInfo>(table.GetFieldInfos(), [&](const CZxDumpFieldInfo& field) {
        if (!strInside.IsEmpty())
            strInside += u",";
        // Each column ends in a space and the comma precedes the next one: id of type INT and name
        // of type TEXT give, quoting aside, "id INT ,name TEXT ".
        strInside += dialect.QuoteName(field.GetName()) + u" " + field.GetSQLTypeString() + u" ";
        dialect.NoteName(field.GetName(), warnings);
        if (!field.GetDroppedDefault().IsEmpty())
            warnings.AddTail(dialect.GetMessages().Format(CZxDumpMessages::IDS_WARN_DEFAULT_DROPPED,
                                                          field.GetDroppedDefault(), field.GetName()));
    });
}

void CZxDumpTableSet::AppendIndexes(const CZxTableInfo& table, CString& strInside, CString& strAfter,
                                    CStringList& warnings) const
{
    const CString strSeparator = GetDialect().GetPrimaryKeySeparator();
    // The first pass notes the name of each selected index and places primary keys inside the
    // parentheses; an empty clause adds no separator.
    ForEachSelected<CZxDumpIndexInfo>(table.GetIndexInfos(), [&](const CZxDumpIndexInfo& index) {
        GetDialect().NoteName(index.GetName(), warnings);
        if (!index.GetPrimaryKey())
            return;
        const CString strClause = index.BuildIndexInfo(&warnings);
        if (!strClause.IsEmpty())
            strInside += strSeparator + strClause;
    });
    // A second pass keeps the warnings of the remaining indexes behind all the name notes. Their
    // commands are joined with nothing between them, so each must bring its own ending.
    ForEachSelected<CZxDumpIndexInfo>(table.GetIndexInfos(), [&](const CZxDumpIndexInfo& index) {
        if (!index.GetPrimaryKey())
            strAfter += index.CreateCommandIndex(GetSchemaName(), &warnings);
    });
}

void CZxDumpTableSet::AppendForeignKeys(const CZxTableInfo& table, CString& strInside, CString& strAfter,
                                        CStringList& warnings) const
{
    CString strChecks;
    ForEachSelected<CZxDumpForeignKeyInfo>(table.GetForeignKeyInfos(), [&](const CZxDumpForeignKeyInfo& key) {
        GetDialect().NoteName(key.GetName(), warnings);
        const CString strClause = key.BuildConstraint(GetSchemaName(), &warnings);
        // A key without a clause is skipped whole, so no check is written for a constraint that is
        // not in the table.
        if (strClause.IsEmpty())
            return;
        strInside += u", " + strClause;
        strChecks += key.BuildCheck();
    });
    // The checks follow the index commands already in strAfter.
    strAfter += strChecks;
}

void CZxDumpTableSet::Forget(CZxTableInfo* pTable)
{
    if (m_pCurrent == pTable)
        m_pCurrent = nullptr;
    // If the dropped table is the next one, the position moves past it: in A, B, C with A current,
    // dropping B leaves C as next. GetNext is called only for that step and its result is not
    // needed.
    if (m_posNext != nullptr && m_pDatabaseInfo->GetTableInfos().GetAt(m_posNext) == pTable)
        m_pDatabaseInfo->GetTableInfos().GetNext(m_posNext);
}
