/*
 * Models an index that owns its columns and points back to its table without owning it. Columns
 * read by name get their field IDs from RetrieveIDs, which needs the table to be set; lookups and
 * comparison then work on those IDs. Comparison pairs the columns of two indexes through field
 * names, because the same column can have different IDs in two tables.
 */
#include "CZxIndexInfo.h"

#include <memory>

#include "CZxTableInfo.h"
#include "CollectionTools.h"

CZxIndexInfo::CZxIndexInfo() = default;

CZxIndexInfo::CZxIndexInfo(const CZxIndexInfo& other)
    : CZxObjectInfo(other)
{
    try
    {
        POSITION pos = other.m_lstFields.GetHeadPosition();
        while (pos != nullptr)
        {
            const CZxIndexFieldInfo* pField = other.m_lstFields.GetNext(pos);
            if (pField == nullptr)
                continue;
            // Until release, the holder frees the clone if AddTail throws.
            std::unique_ptr<CZxIndexFieldInfo> pCopy(pField->Clone());
            m_lstFields.AddTail(pCopy.get());
            pCopy.release();
        }
    }
    catch (...)
    {
        DeleteAll(m_lstFields); // the destructor does not run for a half-built index
        throw;
    }
}

CZxIndexInfo::~CZxIndexInfo()
{
    DeleteAll(m_lstFields);
}

void CZxIndexInfo::SetSelected(int bSelected)
{
    // The flag is stored first, so that the table sees the new value when it refreshes.
    CZxObjectInfo::SetSelected(bSelected);
    if (m_pTable != nullptr)
        m_pTable->RefreshSelected();
}

bool CZxIndexInfo::operator==(const CZxObjectInfo& other) const
{
    // Without a table the columns cannot be resolved, and the index then reports equal to whatever
    // it is given.
    if (m_pTable == nullptr)
        return true;
    const auto* pOther = dynamic_cast<const CZxIndexInfo*>(&other);
    if (pOther == nullptr)
        return false;
    // Two passes are needed: the first finds columns missing from the other index, the second
    // those missing from this one. The flag tells them apart because they treat unknown fields
    // differently.
    return ColumnsMatch(*this, *pOther, true) && ColumnsMatch(*pOther, *this, false);
}

bool CZxIndexInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

// Goes from a column's ID to its field, to the field of the same name in the other table, to that
// index's column. Position is not compared, so (a, b) matches (b, a) when the paired columns
// compare equal.
bool CZxIndexInfo::ColumnsMatch(const CZxIndexInfo& from, const CZxIndexInfo& to, bool bFromIsThis)
{
    POSITION pos = from.m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = from.m_lstFields.GetNext(pos);
        if (pColumn == nullptr)
            continue;
        if (from.m_pTable == nullptr)
            return false;
        const CZxFieldInfo* pField = from.m_pTable->GetFieldInfoByID(pColumn->GetFieldID());
        if (pField == nullptr)
        {
            // A column of this index whose field is unknown to its own table is passed over; one
            // of the other index makes the two differ.
            if (bFromIsThis)
                continue;
            return false;
        }
        if (to.m_pTable == nullptr)
            return false;
        const CZxFieldInfo* pToField = to.m_pTable->GetFieldInfoByName(pField->GetName());
        if (pToField == nullptr)
        {
            // A field the other table lacks is a difference for this index's columns, but the
            // other index may have columns on fields this table lacks. With (a) here and (a, c)
            // there, the indexes match if this table has no c and differ if it has.
            if (bFromIsThis)
                return false;
            continue;
        }
        const CZxIndexFieldInfo* pToColumn = to.GetIndexFieldInfoByID(pToField->GetID());
        if (pToColumn == nullptr || *pColumn != *pToColumn)
            return false;
    }
    return true;
}

CZxTableInfo* CZxIndexInfo::GetTable() const
{
    return m_pTable;
}

void CZxIndexInfo::SetTable(CZxTableInfo* pTable)
{
    m_pTable = pTable;
}

void CZxIndexInfo::RetrieveIDs()
{
    if (m_pTable == nullptr)
        return;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxIndexFieldInfo* pColumn = m_lstFields.GetNext(pos);
        if (pColumn == nullptr)
            continue;
        const CZxFieldInfo* pField = m_pTable->GetFieldInfoByName(pColumn->GetFieldName());
        // Columns already passed keep their new IDs; this one and those after it stay as they
        // were.
        if (pField == nullptr)
            return;
        pColumn->SetFieldID(pField->GetID());
    }
}

CZxIndexFieldInfo* CZxIndexInfo::GetIndexFieldInfo(int nIndex) const
{
    const POSITION pos = m_lstFields.FindIndex(nIndex);
    return pos != nullptr ? m_lstFields.GetAt(pos) : nullptr;
}

// Depends on the column IDs being set, since the names stored in the columns are not consulted.
CZxIndexFieldInfo* CZxIndexInfo::GetIndexFieldInfoByFieldName(const CString& strName) const
{
    if (m_pTable == nullptr)
        return nullptr;
    const CZxFieldInfo* pField = m_pTable->GetFieldInfoByName(strName);
    if (pField == nullptr)
        return nullptr;
    return GetIndexFieldInfoByID(pField->GetID());
}

CZxIndexFieldInfo* CZxIndexInfo::GetIndexFieldInfoByID(const CString& strID) const
{
    // Unresolved columns carry an empty ID, and an empty search text would match the first of
    // them.
    if (strID.IsEmpty())
        return nullptr;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxIndexFieldInfo* pColumn = m_lstFields.GetNext(pos);
        if (pColumn != nullptr && pColumn->GetFieldID() == strID)
            return pColumn;
    }
    return nullptr;
}

// Takes ownership: the destructor deletes the column. Its ID is not resolved here, so a column
// given by name needs RetrieveIDs afterwards.
void CZxIndexInfo::AddIndexFieldInfo(CZxIndexFieldInfo* pField)
{
    m_lstFields.AddTail(pField);
}
