/*
 * Models a foreign key that owns its column pairs and points back to its table without owning it.
 * A key read by names becomes usable for ID lookups after RetrieveIDs, which needs the table to be
 * set and to belong to a database. The cycle search also goes through that database, from
 * referenced table to referenced table, and relies on the IDs being resolved. Selection changes
 * are passed up to the table.
 */
#include "CZxForeignKeyInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"
#include "CollectionTools.h"

namespace
{
// One step of the search for a cycle of keys: whether following pKey from its table leads back
// to the first table of vecVisited (the path walked so far).
bool LeadsBack(const CZxForeignKeyInfo& key, int bFollowUncopied, std::vector<const CZxTableInfo*>& vecVisited)
{
    // A key without a table or database cannot be followed and counts as leading nowhere.
    const CZxTableInfo* pTable = key.GetTable();
    CZxDatabaseInfo* pDatabase = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    if (pDatabase == nullptr)
        return false;
    const CZxTableInfo* pRefTable = pDatabase->FindTableByID(key.GetRefTableID());
    // A key that references its own table is not counted as a cycle.
    if (pRefTable == nullptr || pRefTable == pTable)
        return false;
    // This test must precede the search of the whole path, which contains the start as well. For A
    // to B to C to A the path is A, B when C's key reaches A, and the answer is true. It also
    // precedes the selection test, so the start table need not be selected.
    if (!vecVisited.empty() && pRefTable == vecVisited.front())
        return true;
    // A table met again off the start closes a cycle that does not pass the start; going round
    // it again would never end.
    if (std::find(vecVisited.begin(), vecVisited.end(), pRefTable) != vecVisited.end())
        return false;
    // A table that is not selected ends this branch, whatever keys it has.
    if (!pRefTable->GetSelected())
        return false;
    // The path takes the table the key leaves, not the one it reaches. The first call therefore
    // puts the start at the front, where deeper calls look for it.
    vecVisited.push_back(pTable);
    const bool bFollowAll = bFollowUncopied && !pRefTable->GetCopyStructure();
    POSITION pos = pRefTable->GetForeignKeyInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyInfo* pNext = pRefTable->GetForeignKeyInfos().GetNext(pos);
        if (pNext != nullptr && (bFollowAll || pNext->GetSelected()) && LeadsBack(*pNext, bFollowUncopied, vecVisited))
            return true;
    }
    // Removed again so that the path holds just the current branch and another branch may pass
    // through this table. On success the path is left as it is, since the search ends there.
    vecVisited.pop_back();
    return false;
}
}

CZxForeignKeyInfo::CZxForeignKeyInfo() = default;

CZxForeignKeyInfo::CZxForeignKeyInfo(const CZxForeignKeyInfo& other)
    : CZxObjectInfo(other),
      m_strRefTableName(other.m_strRefTableName),
      m_strRefTableID(other.m_strRefTableID)
{
    try
    {
        POSITION pos = other.m_lstFields.GetHeadPosition();
        while (pos != nullptr)
        {
            const CZxForeignKeyFieldInfo* pField = other.m_lstFields.GetNext(pos);
            // Null entries are dropped, so the copy can have fewer pairs than the source.
            if (pField == nullptr)
                continue;
            std::unique_ptr<CZxForeignKeyFieldInfo> pCopy(pField->Clone());
            m_lstFields.AddTail(pCopy.get());
            pCopy.release();
        }
    }
    catch (...)
    {
        DeleteAll(m_lstFields); // the destructor does not run for a half-built key
        throw;
    }
}

CZxForeignKeyInfo::~CZxForeignKeyInfo()
{
    DeleteAll(m_lstFields);
}

void CZxForeignKeyInfo::SetSelected(int bSelected)
{
    // The flag is stored first, so that the table sees the new value when it refreshes.
    CZxObjectInfo::SetSelected(bSelected);
    if (m_pTable != nullptr)
        m_pTable->RefreshSelected();
}

bool CZxForeignKeyInfo::operator==(const CZxObjectInfo& /*other*/) const
{
    return false;
}

bool CZxForeignKeyInfo::operator!=(const CZxObjectInfo& /*other*/) const
{
    return true;
}

CZxTableInfo* CZxForeignKeyInfo::GetTable() const
{
    return m_pTable;
}

void CZxForeignKeyInfo::SetTable(CZxTableInfo* pTable)
{
    m_pTable = pTable;
}

void CZxForeignKeyInfo::RetrieveIDs()
{
    CZxDatabaseInfo* pDatabase = m_pTable != nullptr ? m_pTable->GetDatabaseInfo() : nullptr;
    if (pDatabase == nullptr)
        return;
    CZxTableInfo* pRefTable = pDatabase->FindTable(m_strRefTableName);
    if (pRefTable == nullptr)
        return;
    // Set before the pairs are resolved, so the key can have a table ID while some pairs still
    // lack theirs.
    m_strRefTableID = pRefTable->GetID();
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        if (pPair == nullptr)
            continue;
        const CZxFieldInfo* pField = m_pTable->GetFieldInfoByName(pPair->GetFieldName());
        const CZxFieldInfo* pRefField = pField != nullptr ? pRefTable->GetFieldInfoByName(pPair->GetRefFieldName()) : nullptr;
        // Both columns must be found before either ID is written, so a pair is never half
        // resolved. Pairs before this one keep their new IDs; this one and those after it keep
        // what they had.
        if (pRefField == nullptr)
            return;
        pPair->SetFieldID(pField->GetID());
        pPair->SetRefFieldID(pRefField->GetID());
    }
}

CString CZxForeignKeyInfo::GetRefTableID() const
{
    return m_strRefTableID;
}

void CZxForeignKeyInfo::SetRefTableName(const CString& strName)
{
    m_strRefTableName = strName;
}

void CZxForeignKeyInfo::SetRefTableID(const CString& strID)
{
    m_strRefTableID = strID;
}

CZxForeignKeyFieldInfo* CZxForeignKeyInfo::GetForeignKeyFieldInfo(int nIndex) const
{
    const POSITION pos = m_lstFields.FindIndex(nIndex);
    return pos != nullptr ? m_lstFields.GetAt(pos) : nullptr;
}

// Goes through the field's ID rather than the name stored in the pair, so it finds nothing until
// the IDs are set.
CZxForeignKeyFieldInfo* CZxForeignKeyInfo::GetForeignKeyFieldInfoByFieldName(const CString& strName) const
{
    if (m_pTable == nullptr)
        return nullptr;
    const CZxFieldInfo* pField = m_pTable->GetFieldInfoByName(strName);
    if (pField == nullptr)
        return nullptr;
    return GetForeignKeyFieldInfoByID(pField->GetID());
}

CZxForeignKeyFieldInfo* CZxForeignKeyInfo::GetForeignKeyFieldInfoByID(const CString& strID) const
{
    // Unresolved pairs carry an empty ID, and an empty search text would match the first of them.
    if (strID.IsEmpty())
        return nullptr;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        if (pPair != nullptr && pPair->GetFieldID() == strID)
            return pPair;
    }
    return nullptr;
}

// The path starts empty; the search itself enters this key's table as the start.
BOOL CZxForeignKeyInfo::IsCircularReference(int bFollowUncopied) const
{
    std::vector<const CZxTableInfo*> vecVisited;
    return LeadsBack(*this, bFollowUncopied, vecVisited) ? TRUE : FALSE;
}

void CZxForeignKeyInfo::AddForeignKeyFieldInfo(CZxForeignKeyFieldInfo* pField)
{
    m_lstFields.AddTail(pField);
}
