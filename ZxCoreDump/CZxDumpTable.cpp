/*
 * Turns changes to one table into script statements and keeps the table's description in memory in
 * step with them. Create must come first: it binds the table set, the connection and the
 * description that the other methods work on. Additions clone the caller's description into the
 * table's lists and then build the statement, while removals write the drop statement and then
 * delete the entry. Statements and warnings leave through Write. One wrapper object is kept for a
 * field, an index and a foreign key, and it is replaced at the next request.
 */
#include "CZxDumpTable.h"

#include <memory>
#include <stdexcept>

#include "CZxDatabaseInfo.h"
#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpException.h"
#include "CZxDumpField.h"
#include "CZxDumpFieldInfo.h"
#include "CZxDumpForeignKey.h"
#include "CZxDumpForeignKeyInfo.h"
#include "CZxDumpIndex.h"
#include "CZxDumpIndexInfo.h"
#include "CZxDumpMessages.h"
#include "CZxDumpTableInfo.h"
#include "CZxDumpTableSet.h"
#include "CZxTableInfo.h"

namespace
{
// A missing column gives 17 when it is renamed but 16 when it is removed.
constexpr int CODE_FIELD_NOT_FOUND = 16;
constexpr int CODE_RENAME_FIELD_NOT_FOUND = 17;
constexpr int CODE_INDEX_NOT_FOUND = 18;
constexpr int CODE_KEY_NOT_FOUND = 19;

// The description as a part of the script family, after the checks every Add...Ex makes.
template <class TPart, class T>
TPart* CheckedPart(const CZxDumpDialect& dialect, T* pPart)
{
    // Null is ruled out first because the type check below calls a method on pPart.
    if (pPart == nullptr)
        dialect.ThrowError(CZxDumpException::CODE_MEMORY);
    auto* pScriptPart = dynamic_cast<TPart*>(pPart);
    // The cast alone would accept a script part made for another dialect, so the database type
    // must match too.
    if (pScriptPart == nullptr || pPart->GetDBType() != dialect.GetDBType())
        dialect.ThrowError(CZxDumpDialect::CODE_WRONG_TYPE);
    return pScriptPart;
}

// A text of blanks alone comes out empty, which AddPart takes to mean that there is no statement.
CString WithoutLeadingBlanks(const CString& strText)
{
    CString strResult(strText);
    strResult.TrimLeft();
    return strResult;
}
} // namespace

CZxDumpTable::CZxDumpTable() = default;

CZxDumpTable::~CZxDumpTable() = default;

void CZxDumpTable::Create(CZxDumpTableSet* pTableSet, const CString& strName)
{
    m_pTableSet = pTableSet;
    m_pConnection = pTableSet->GetDumpConnection();
    m_pDatabaseInfo = m_pConnection->GetDatabaseInfo(0, 0);
    // A name the set lacks leaves m_pTableInfo as it was, so a repeated Create with an unknown
    // name keeps the former description.
    if (CZxTableInfo* pTable = pTableSet->FindTable(strName))
        m_pTableInfo = pTable;
}

int CZxDumpTable::GetFieldIndexByName(const CString& strName)
{
    int nIndex = -1;
    // -1 stands both for a name not found and for a table without a description; the lookups by
    // name do not throw for either, unlike the counts below.
    return m_pTableInfo != nullptr && FindPart(m_pTableInfo->GetFieldInfos(), strName, &nIndex) ? nIndex : -1;
}

int CZxDumpTable::GetIndexIndexByName(const CString& strName)
{
    int nIndex = -1;
    return m_pTableInfo != nullptr && FindPart(m_pTableInfo->GetIndexInfos(), strName, &nIndex) ? nIndex : -1;
}

int CZxDumpTable::GetForeignKeyIndexByName(const CString& strName)
{
    int nIndex = -1;
    return m_pTableInfo != nullptr && FindPart(m_pTableInfo->GetForeignKeyInfos(), strName, &nIndex) ? nIndex : -1;
}

int CZxDumpTable::GetFieldCount()
{
    return RequireTableInfo().GetFieldInfos().GetCount();
}

int CZxDumpTable::GetIndexCount()
{
    return RequireTableInfo().GetIndexInfos().GetCount();
}

int CZxDumpTable::GetForeignKeyCount()
{
    return RequireTableInfo().GetForeignKeyInfos().GetCount();
}

CZxField* CZxDumpTable::GetField(int nIndex)
{
    // The field object handed out by the previous call is destroyed here, so a caller must not
    // keep one across calls. RenameField comes through here as well.
    m_pField.reset(GetDialect().NewField());
    m_pField->Create(this, nIndex);
    // For a position without a column the new wrapper stays in m_pField, but the caller gets null.
    return m_pField->GetFieldInfo() != nullptr ? m_pField.get() : nullptr;
}

CZxIndex* CZxDumpTable::GetIndex(int nIndex)
{
    // As with fields, this ends the life of the index object returned before.
    m_pIndex.reset(GetDialect().NewIndex());
    m_pIndex->Create(this, nIndex);
    return m_pIndex->GetIndexInfo() != nullptr ? m_pIndex.get() : nullptr;
}

CZxForeignKey* CZxDumpTable::GetForeignKey(int nIndex)
{
    m_pForeignKey.reset(GetDialect().NewForeignKey());
    m_pForeignKey->Create(this, nIndex);
    return m_pForeignKey->GetForeignKeyInfo() != nullptr ? m_pForeignKey.get() : nullptr;
}

CString CZxDumpTable::GetFieldName(int nIndex)
{
    // A position outside the list gives an empty name, which RemoveField by position relies on to
    // detect a missing column.
    return GetPartName(RequireTableInfo().GetFieldInfos(), nIndex);
}

CString CZxDumpTable::GetIndexName(int nIndex)
{
    return GetPartName(RequireTableInfo().GetIndexInfos(), nIndex);
}

CString CZxDumpTable::GetForeignKeyName(int nIndex)
{
    return GetPartName(RequireTableInfo().GetForeignKeyInfos(), nIndex);
}

CString CZxDumpTable::GetTableName()
{
    return m_pTableInfo != nullptr ? m_pTableInfo->GetName() : CString();
}

int CZxDumpTable::SetTableName(const CString& strName)
{
    m_pTableSet->RenameTable(GetTableName(), strName, TRUE);
    // Binds again by the new name, so that this object follows the description the set now holds
    // under it.
    Create(m_pTableSet, strName);
    return TRUE;
}

int CZxDumpTable::AddFieldEx(CZxFieldInfo* pField, int bRefresh)
{
    auto* pScriptField = CheckedPart<CZxDumpFieldInfo>(GetDialect(), pField);
    CZxTableInfo& table = RequireTableInfo();
    // The caller keeps its own description and the table receives the copy. The static_cast relies
    // on Clone giving back an object of the same class.
    auto* pCopy = static_cast<CZxDumpFieldInfo*>(pScriptField->Clone(0));
    table.AddField(pCopy);
    CStringList warnings;
    GetDialect().NoteName(pCopy->GetName(), warnings);
    // The message takes the default's text first and the column's name second.
    if (!pCopy->GetDroppedDefault().IsEmpty())
        warnings.AddTail(GetDialect().GetMessages().Format(CZxDumpMessages::IDS_WARN_DEFAULT_DROPPED,
                                                           pCopy->GetDroppedDefault(), pCopy->GetName()));
    Write(GetDialect().BuildAddColumn(GetSchemaName(), GetTableName(),
                                      GetDialect().QuoteName(pCopy->GetName()) + u" " + pCopy->GetSQLTypeString()),
          warnings);
    Refresh(bRefresh);
    return TRUE;
}

int CZxDumpTable::AddIndexEx(CZxIndexInfo* pIndex, int bRefresh)
{
    auto* pScriptIndex = CheckedPart<CZxDumpIndexInfo>(GetDialect(), pIndex);
    // Checked before the copy is made, which only the table's list can own.
    CZxTableInfo& table = RequireTableInfo();
    auto* pCopy = static_cast<CZxDumpIndexInfo*>(pScriptIndex->Clone(0));
    // The lambda runs inside AddPart, so its references stay valid. AddPart may delete pCopy when
    // there is no statement, so pCopy must not be used after this call.
    AddPart(table.GetIndexInfos(), static_cast<CZxIndexInfo*>(pCopy), &CZxTableInfo::AddIndex,
            [&](CStringList& warnings) {
                // A plain index builds a whole statement of its own, whereas a constraint gives
                // only a clause that still has to be wrapped into one.
                if (!pCopy->IsConstraint())
                    return WithoutLeadingBlanks(pCopy->CreateCommandIndex(GetSchemaName(), &warnings));
                const CString strClause = pCopy->BuildQuery(&warnings);
                // An empty clause has to stay empty: once wrapped it would no longer look like a
                // missing statement, and AddPart would write it and keep the index.
                return strClause.IsEmpty() ? strClause
                                           : GetDialect().BuildAddConstraint(GetSchemaName(), GetTableName(), strClause);
            },
            bRefresh);
    return TRUE;
}

int CZxDumpTable::AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh)
{
    auto* pScriptKey = CheckedPart<CZxDumpForeignKeyInfo>(GetDialect(), pForeignKey);
    CZxTableInfo& table = RequireTableInfo();
    auto* pCopy = static_cast<CZxDumpForeignKeyInfo*>(pScriptKey->Clone(0));
    // An empty text from BuildAddStatement makes AddPart take the key out of the table again.
    AddPart(table.GetForeignKeyInfos(), static_cast<CZxForeignKeyInfo*>(pCopy),
            &CZxTableInfo::AddForeignKey,
            [&](CStringList& warnings) { return pCopy->BuildAddStatement(GetSchemaName(), &warnings); },
            bRefresh);
    return TRUE;
}

int CZxDumpTable::RemoveField(int nIndex, int bRefresh)
{
    const CString strName = GetFieldName(nIndex);
    // Position and name share one path: the position is turned into a name, and an empty name
    // counts as not found.
    if (strName.IsEmpty())
        GetDialect().ThrowError(CODE_FIELD_NOT_FOUND);
    return RemoveField(strName, bRefresh);
}

int CZxDumpTable::RemoveField(const CString& strName, int bRefresh)
{
    CList<CZxFieldInfo*>& fields = RequireTableInfo().GetFieldInfos();
    CZxFieldInfo* pField = FindPart(fields, strName);
    if (pField == nullptr)
        GetDialect().ThrowError(CODE_FIELD_NOT_FOUND);
    // Written before the entry is deleted, so that an exception while writing leaves the column in
    // the description.
    Write(GetDialect().BuildDropColumn(GetSchemaName(), GetTableName(), strName), CStringList());
    DeletePart(fields, pField, m_pField.get(), &CZxDumpField::GetFieldInfo);
    Refresh(bRefresh);
    return TRUE;
}

int CZxDumpTable::RemoveIndex(int nIndex, int bRefresh)
{
    const CString strName = GetIndexName(nIndex);
    if (strName.IsEmpty())
        GetDialect().ThrowError(CODE_INDEX_NOT_FOUND);
    return RemoveIndex(strName, bRefresh);
}

int CZxDumpTable::RemoveIndex(const CString& strName, int bRefresh)
{
    CList<CZxIndexInfo*>& indexes = RequireTableInfo().GetIndexInfos();
    auto* pIndex = dynamic_cast<CZxDumpIndexInfo*>(FindPart(indexes, strName));
    // Null covers two cases: no index of that name, and one that is not of the script's own index
    // class.
    if (pIndex == nullptr)
        GetDialect().ThrowError(CODE_INDEX_NOT_FOUND);
    // IsConstraint has to be read before DeletePart frees the index. The name goes through
    // ObjectName together with the table's name, while a column's name is passed as it stands.
    Write(GetDialect().BuildDropIndex(GetSchemaName(), GetTableName(),
                                      GetDialect().ObjectName(GetTableName(), strName), pIndex->IsConstraint()),
          CStringList());
    DeletePart(indexes, static_cast<CZxIndexInfo*>(pIndex), m_pIndex.get(), &CZxDumpIndex::GetIndexInfo);
    Refresh(bRefresh);
    return TRUE;
}

int CZxDumpTable::RemoveForeignKey(int nIndex, int bRefresh)
{
    const CString strName = GetForeignKeyName(nIndex);
    if (strName.IsEmpty())
        GetDialect().ThrowError(CODE_KEY_NOT_FOUND);
    return RemoveForeignKey(strName, bRefresh);
}

int CZxDumpTable::RemoveForeignKey(const CString& strName, int bRefresh)
{
    CList<CZxForeignKeyInfo*>& keys = RequireTableInfo().GetForeignKeyInfos();
    CZxForeignKeyInfo* pKey = FindPart(keys, strName);
    if (pKey == nullptr)
        GetDialect().ThrowError(CODE_KEY_NOT_FOUND);
    Write(GetDialect().BuildDropForeignKey(GetSchemaName(), GetTableName(),
                                           GetDialect().ObjectName(GetTableName(), strName)),
          CStringList());
    DeletePart(keys, pKey, m_pForeignKey.get(), &CZxDumpForeignKey::GetForeignKeyInfo);
    Refresh(bRefresh);
    return TRUE;
}

int CZxDumpTable::RenameField(int nIndex, const CString& strNewName, int bRefresh)
{
    CZxField* pField = GetField(nIndex);
    if (pField == nullptr)
        GetDialect().ThrowError(CODE_RENAME_FIELD_NOT_FOUND);
    // The field object does the renaming; this method only finds it.
    return pField->SetFieldName(strNewName, bRefresh);
}

int CZxDumpTable::RenameField(const CString& strOldName, const CString& strNewName, int bRefresh)
{
    const int nIndex = GetFieldIndexByName(strOldName);
    // The -1 of a failed lookup is stopped here, before it could reach GetField as a position.
    if (nIndex < 0)
        GetDialect().ThrowError(CODE_RENAME_FIELD_NOT_FOUND);
    return RenameField(nIndex, strNewName, bRefresh);
}

int CZxDumpTable::ClearAll()
{
    // Only rows are affected, so the description needs neither a change nor a refresh.
    Write(GetDialect().BuildTruncateTable(GetSchemaName(), GetTableName()), CStringList());
    return TRUE;
}

CZxTableInfo* CZxDumpTable::GetTableInfo()
{
    return m_pTableInfo;
}

CZxDatabaseConnection* CZxDumpTable::GetDatabaseConnection()
{
    return m_pConnection;
}

CZxTableSet* CZxDumpTable::GetTableSet()
{
    return m_pTableSet;
}

int CZxDumpTable::IsExistTrigger(const CString& /*strName*/)
{
    return FALSE;
}

// The trigger methods accept the call and write nothing, where AddField below throws.
void CZxDumpTable::CreateInsertTrigger(const CString& /*strName*/, int /*bExists*/)
{
}

void CZxDumpTable::CreateUpdateTrigger(const CString& /*strName*/, int /*bExists*/)
{
}

void CZxDumpTable::CreateDeleteTrigger(const CString& /*strName*/, int /*bExists*/)
{
}

void CZxDumpTable::DropTrigger(const CString& /*strName*/)
{
}

int CZxDumpTable::AddField(const CString& /*strName*/, const CString& /*strType*/, const CString& /*strDefault*/,
                           int /*bRefresh*/)
{
    // A column can be added only from a description, through AddFieldEx; loose texts are refused
    // with code 1.
    GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    return FALSE;
}

CString CZxDumpTable::GetTableType()
{
    // A description of another class has no table type to give, so the result is empty.
    const auto* pTable = dynamic_cast<const CZxDumpTableInfo*>(&RequireTableInfo());
    return pTable != nullptr ? pTable->GetTableType() : CString();
}

void CZxDumpTable::Write(const CString& strStatement, const CStringList& warnings)
{
    // Warnings go out first and even without a statement, so the reason why a part was left out is
    // still reported.
    m_pConnection->Warn(warnings);
    if (!strStatement.IsEmpty())
        m_pConnection->WriteQuery(strStatement);
}

CString CZxDumpTable::GetSchemaName() const
{
    return m_pConnection->GetSchemaName();
}

const CZxDumpDialect& CZxDumpTable::GetDialect() const
{
    // Without a connection there is no dialect to throw a coded error through, hence the standard
    // exception.
    if (m_pConnection == nullptr)
        throw std::logic_error("CZxDumpTable used before Create");
    return m_pConnection->GetDialect();
}

CZxTableInfo& CZxDumpTable::RequireTableInfo() const
{
    // Before Create this ends in GetDialect's logic_error instead, since the dialect is needed to
    // throw the code.
    if (m_pTableInfo == nullptr)
        GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    return *m_pTableInfo;
}

void CZxDumpTable::Refresh(int bRefresh)
{
    // GetTableName returns a string of its own, so the name outlives the replacement of
    // m_pTableInfo inside Create.
    if (bRefresh)
        Create(m_pTableSet, GetTableName());
}

// Returns the first part with that name, or null, in which case *pnIndex is left untouched. Null
// entries are skipped but still counted, so that the index fits the list's own positions: in a
// list of null, A, B the name B gives 2, and GetPartName finds B again at 2.
template <class T>
T* CZxDumpTable::FindPart(const CList<T*>& parts, const CString& strName, int* pnIndex)
{
    int nIndex = 0;
    POSITION pos = parts.GetHeadPosition();
    while (pos != nullptr)
    {
        T* pPart = parts.GetNext(pos);
        if (pPart != nullptr && pPart->GetName() == strName)
        {
            if (pnIndex != nullptr)
                *pnIndex = nIndex;
            return pPart;
        }
        ++nIndex;
    }
    return nullptr;
}

template <class T>
CString CZxDumpTable::GetPartName(const CList<T*>& parts, int nIndex)
{
    // FindIndex counts from zero: with three parts, position 2 gives the last name and position 3
    // an empty string.
    const POSITION pos = parts.FindIndex(nIndex);
    const T* pPart = pos != nullptr ? parts.GetAt(pos) : nullptr;
    return pPart != nullptr ? pPart->GetName() : CString();
}

// Takes pPart out of its list and frees it; pPart must be in the list, since the result of Find is
// used unchecked.
template <class T, class TObject>
void CZxDumpTable::DeletePart(CList<T*>& parts, T* pPart, TObject* pObject, T* (TObject::*pGetInfo)())
{
    // The table's wrapper object may still point at this part and must let go of it before the
    // delete. A wrapper for another part is left alone.
    if (pObject != nullptr && (pObject->*pGetInfo)() == pPart)
        pObject->Detach();
    parts.RemoveAt(parts.Find(pPart));
    delete pPart;
}

// Takes ownership of pCopy. pAdd must put it into the same list that is passed as parts, because
// it is looked up there again if it has to be taken back.
template <class T, class FBuild>
void CZxDumpTable::AddPart(CList<T*>& parts, T* pCopy, void (CZxTableInfo::*pAdd)(T*), FBuild build, int bRefresh)
{
    (RequireTableInfo().*pAdd)(pCopy);
    CStringList warnings;
    // Built only once the part belongs to the table, so build may rely on that membership.
    const CString strStatement = build(warnings);
    Write(strStatement, warnings);
    // Without a statement the script does not create the part, so the description must not list it
    // either, or later statements could refer to it.
    if (strStatement.IsEmpty())
    {
        parts.RemoveAt(parts.Find(pCopy));
        delete pCopy;
    }
    Refresh(bRefresh);
}
