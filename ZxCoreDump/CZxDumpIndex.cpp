/*
 * Gives access to one index description held in a table's info, and edits it by replacement.
 * Create finds the description by position or name and keeps a plain pointer to it, which
 * RequireInfo tests before the properties are read. The setters pass a small edit to Change, which
 * applies it to a clone and puts that in the old index's place in the table. Create must come
 * first, and Detach before the description is deleted.
 */
#include "CZxDumpIndex.h"

#include <memory>
#include <stdexcept>

#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpException.h"
#include "CZxDumpIndexInfo.h"
#include "CZxDumpTable.h"
#include "CZxTableInfo.h"

CZxDumpIndex::CZxDumpIndex() = default;

CZxDumpIndex::~CZxDumpIndex() = default;

// pTable must not be null. If no index description is found at nIndex, the object still knows its
// table and connection, but m_pInfo is null and m_nIndex is -1.
void CZxDumpIndex::Create(CZxDumpTable* pTable, int nIndex)
{
    m_pTable = pTable;
    m_pConnection = pTable->GetDumpConnection();
    const CZxTableInfo* pTableInfo = pTable->GetTableInfo();
    const POSITION pos = pTableInfo != nullptr ? pTableInfo->GetIndexInfos().FindIndex(nIndex) : nullptr;
    m_pInfo = pos != nullptr ? dynamic_cast<CZxDumpIndexInfo*>(pTableInfo->GetIndexInfos().GetAt(pos)) : nullptr;
    m_nIndex = m_pInfo != nullptr ? nIndex : -1;
}

void CZxDumpIndex::Create(CZxDumpTable* pTable, const CString& strName)
{
    Create(pTable, pTable->GetIndexIndexByName(strName));
}

void CZxDumpIndex::Detach()
{
    m_pInfo = nullptr;
    m_nIndex = -1;
}

CString CZxDumpIndex::GetIndexName()
{
    return RequireInfo().GetName();
}

int CZxDumpIndex::GetPrimaryKey()
{
    return RequireInfo().GetPrimaryKey();
}

int CZxDumpIndex::GetUnique()
{
    return RequireInfo().GetUnique();
}

int CZxDumpIndex::GetFieldCount()
{
    return RequireInfo().GetIndexFieldCount();
}

// Never returns null, which lets GetNullable and GetSubPart use the result untested.
CZxIndexFieldInfo* CZxDumpIndex::GetField(int nIndex)
{
    CZxIndexFieldInfo* pColumn = RequireInfo().GetIndexFieldInfo(nIndex);
    if (pColumn == nullptr)
        RequireInfo().GetDialect().ThrowError(CZxDumpException::CODE_MEMORY);
    return pColumn;
}

CZxIndexInfo* CZxDumpIndex::GetIndexInfo()
{
    return m_pInfo;
}

int CZxDumpIndex::SetIndexName(const CString& strName, int bRefresh)
{
    return Change([&](CZxDumpIndexInfo& index) { index.SetName(strName); }, bRefresh);
}

int CZxDumpIndex::SetPrimaryKey(int bPrimaryKey, int bRefresh)
{
    return Change([&](CZxDumpIndexInfo& index) { index.SetPrimaryKey(bPrimaryKey); }, bRefresh);
}

int CZxDumpIndex::SetUnique(int bUnique, int bRefresh)
{
    return Change([&](CZxDumpIndexInfo& index) { index.SetUnique(bUnique); }, bRefresh);
}

CZxDatabaseConnection* CZxDumpIndex::GetDatabaseConnection()
{
    return m_pConnection;
}

CZxTableSet* CZxDumpIndex::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDumpIndex::GetTable()
{
    return m_pTable;
}

int CZxDumpIndex::GetNullable(int nIndex)
{
    return GetField(nIndex)->GetNULLable();
}

long CZxDumpIndex::GetSubPart(int nIndex)
{
    return GetField(nIndex)->GetSubPart();
}

int CZxDumpIndex::SetSubPart(int nIndex, long nSubPart, int bRefresh)
{
    // Called only for its exception: the edit below uses the clone's column without a null test,
    // so a bad position has to stop here, before the index is removed.
    GetField(nIndex);
    return Change([&](CZxDumpIndexInfo& index) { index.GetIndexFieldInfo(nIndex)->SetSubPart(nSubPart); }, bRefresh);
}

int CZxDumpIndex::GetFullText()
{
    return RequireInfo().GetFullText();
}

int CZxDumpIndex::SetFullText(int bFullText, int bRefresh)
{
    return Change([&](CZxDumpIndexInfo& index) { index.SetFullText(bFullText); }, bRefresh);
}

CString CZxDumpIndex::GetPacked()
{
    return RequireInfo().GetPacked();
}

int CZxDumpIndex::SetPacked(const CString& strPacked, int bRefresh)
{
    return Change([&](CZxDumpIndexInfo& index) { index.SetPacked(strPacked); }, bRefresh);
}

// Tells two cases apart: no connection means Create was never called, a logic error; a connection
// without a description means a failed lookup or a Detach, reported through the dialect.
CZxDumpIndexInfo& CZxDumpIndex::RequireInfo() const
{
    if (m_pInfo == nullptr)
    {
        if (m_pConnection == nullptr)
            throw std::logic_error("CZxDumpIndex used before Create");
        m_pConnection->GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    }
    return *m_pInfo;
}

// Failures leave as exceptions, since the return value is TRUE in every other case. The edit is
// made on the clone, so one that throws leaves the table's index as it was.
template <class FChange>
int CZxDumpIndex::Change(FChange fChange, int bRefresh)
{
    std::unique_ptr<CZxDumpIndexInfo> pChanged(static_cast<CZxDumpIndexInfo*>(RequireInfo().Clone(0)));
    fChange(*pChanged);
    // Uses the old name, as the edit may have renamed the clone. The removal may delete what
    // m_pInfo points to, so it must not be used again until Create has set it.
    m_pTable->RemoveIndex(m_pInfo->GetName(), FALSE);
    m_pTable->AddIndexEx(pChanged.get(), bRefresh);
    // The description was replaced: stand for the new one, whatever bRefresh says.
    Create(m_pTable, pChanged->GetName());
    return TRUE;
}
