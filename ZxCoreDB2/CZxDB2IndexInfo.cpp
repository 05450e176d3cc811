/*
 * Describes one DB2 index or key, checks it for the editor and lists its columns for DDL. Both
 * jobs walk the columns in stored order and find each field through the owning table at the time
 * of the call, so field changes show at once. They differ on a missing field: the check passes
 * over it, while the list builder throws rather than leave a column out.
 */
#include "CZxDB2IndexInfo.h"

#include "CZxDB2Exception.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2Types.h"
#include "CZxDatabaseInfo.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors INDEX_GARBAGE_IN_NAME = 3;
constexpr ZxTypeErrors INDEX_COLUMN_NOT_SELECTED = 4;
constexpr ZxTypeErrors INDEX_NAME_TOO_LONG = 7;
constexpr ZxTypeErrors INDEX_NULLABLE_KEY_COLUMN = 63;
} // namespace

CZxDB2IndexInfo::CZxDB2IndexInfo() = default;

// The three flags must be listed by hand, as must any new member, or clones would fall back to its
// default.
CZxDB2IndexInfo::CZxDB2IndexInfo(const CZxDB2IndexInfo& other)
    : CZxIndexInfo(other),
      m_bPrimaryKey(other.m_bPrimaryKey),
      m_bUnique(other.m_bUnique),
      m_bIsConstraint(other.m_bIsConstraint)
{
}

CZxDB2IndexInfo::~CZxDB2IndexInfo() = default;

DBTypes CZxDB2IndexInfo::GetDBType() const
{
    return DB_DB2;
}

ZxTypeErrors CZxDB2IndexInfo::GetCorrect()
{
    if (GetName().GetLength() > CZxDB2Types::MAX_NAME_LENGTH)
        return INDEX_NAME_TOO_LONG;
    // Column errors come before forbidden characters, so an index with both faults reports the
    // column first.
    const ZxTypeErrors nColumns = CheckColumns();
    if (nColumns != ZX_CORRECT)
        return nColumns;
    const CZxDatabaseInfo* pDatabase = m_pTable != nullptr ? m_pTable->GetDatabaseInfo() : nullptr;
    if (pDatabase != nullptr && GetName().FindOneOf(pDatabase->GetGarbageSymbols()) >= 0)
        return INDEX_GARBAGE_IN_NAME;
    return ZX_CORRECT;
}

CZxObjectInfo* CZxDB2IndexInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxDB2IndexInfo(*this);
}

bool CZxDB2IndexInfo::operator==(const CZxObjectInfo& other) const
{
    // The cast gives null for another kind of object and ends the test. The flags are compared as
    // plain numbers, so 1 and 2 would differ although both mean true.
    const CZxDB2IndexInfo* pOther = dynamic_cast<const CZxDB2IndexInfo*>(&other);
    return pOther != nullptr && CZxIndexInfo::operator==(other) && other.GetDBType() == DB_DB2 &&
           m_bPrimaryKey == pOther->m_bPrimaryKey && m_bUnique == pOther->m_bUnique &&
           m_bIsConstraint == pOther->m_bIsConstraint;
}

bool CZxDB2IndexInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

int CZxDB2IndexInfo::GetPrimaryKey() const
{
    return m_bPrimaryKey;
}

int CZxDB2IndexInfo::GetUnique() const
{
    return m_bUnique;
}

void CZxDB2IndexInfo::SetPrimaryKey(int bPrimaryKey)
{
    m_bPrimaryKey = bPrimaryKey;
}

void CZxDB2IndexInfo::SetUnique(int bUnique)
{
    m_bUnique = bUnique;
}

int CZxDB2IndexInfo::GetIsConstraint() const
{
    return m_bIsConstraint;
}

void CZxDB2IndexInfo::SetIsConstraint(int bIsConstraint)
{
    m_bIsConstraint = bIsConstraint;
}

CString CZxDB2IndexInfo::BuildDB2FieldsEnum() const
{
    if (m_pTable == nullptr)
        throw CZxDB2Exception(u"No associated table.");
    CString strColumns;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = m_lstFields.GetNext(pos);
        // A null entry and a column whose field is gone end in the same exception.
        const CZxFieldInfo* pField = pColumn != nullptr ? FindField(*pColumn) : nullptr;
        if (pField == nullptr)
            throw CZxDB2Exception(u"Invalid field ID or no such field.");
        if (!strColumns.IsEmpty())
            strColumns += u",";
        // Names alone go into the list; a column's sort order is not written here. Columns a and b
        // give "a","b".
        strColumns += CZxSqlText::QuoteName(pField->GetName());
    }
    if (strColumns.IsEmpty())
        throw CZxDB2Exception(u"No index fields.");
    return strColumns;
}

CZxFieldInfo* CZxDB2IndexInfo::FindField(const CZxIndexFieldInfo& column) const
{
    return CZxDB2FieldInfo::FindTableField(m_pTable, column.GetFieldID(), column.GetFieldName());
}

ZxTypeErrors CZxDB2IndexInfo::CheckColumns() const
{
    // DB2 keys (primary key and unique constraint) take only NOT NULL columns.
    const bool bKey = m_bPrimaryKey || m_bUnique || m_bIsConstraint;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = m_lstFields.GetNext(pos);
        const CZxFieldInfo* pField = pColumn != nullptr ? FindField(*pColumn) : nullptr;
        if (pField == nullptr)
            continue;
        // Nullability is tested before selection, so a key column failing both gives 63. Across
        // columns the first one wins: in a primary key, an unselected NOT NULL column followed by
        // a nullable one gives 4.
        if (bKey && pField->GetNULLable())
            return INDEX_NULLABLE_KEY_COLUMN;
        if (!pField->GetSelected())
            return INDEX_COLUMN_NOT_SELECTED;
    }
    return ZX_CORRECT;
}
