/*
 * Holds the flags of one index and checks whether SQL Server would accept it. GetCorrect runs the
 * name checks itself and leaves the columns to HasColumnLeftOut and CheckColumnTypes, which look
 * up each column's field in the owning table through FindField. Without a table no field is found,
 * so just the name length can then give an error.
 */
#include "CZxMSSQLIndexInfo.h"

#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLNameRules.h"
#include "CZxMSSQLTypes.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors CODE_COLUMN_LEFT_OUT = 4;
constexpr ZxTypeErrors CODE_LARGE_OBJECT_COLUMN = 53;
constexpr ZxTypeErrors CODE_NULLABLE_KEY_COLUMN = 63;
} // namespace

CZxMSSQLIndexInfo::CZxMSSQLIndexInfo(const CZxMSSQLIndexInfo& other)
    : CZxIndexInfo(other),
      m_bPrimaryKey(other.m_bPrimaryKey),
      m_bUnique(other.m_bUnique),
      m_bClustered(other.m_bClustered)
{
}

CZxMSSQLIndexInfo::~CZxMSSQLIndexInfo() = default;

DBTypes CZxMSSQLIndexInfo::GetDBType() const
{
    return DB_MSSQL;
}

ZxTypeErrors CZxMSSQLIndexInfo::GetCorrect()
{
    if (CZxMSSQLNameRules::IsTooLong(GetName()))
        return CZxMSSQLNameRules::CODE_NAME_TOO_LONG;
    // An index that is not selected may refer to columns left out, so the test is skipped for it.
    if (GetSelected() && HasColumnLeftOut())
        return CODE_COLUMN_LEFT_OUT;
    if (CZxMSSQLNameRules::HasGarbageSymbol(GetName(), m_pTable != nullptr ? m_pTable->GetDatabaseInfo() : nullptr))
        return CZxMSSQLNameRules::CODE_GARBAGE_IN_NAME;
    return CheckColumnTypes();
}

// The argument has no effect: the copy takes in every column, selected or not.
CZxObjectInfo* CZxMSSQLIndexInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxMSSQLIndexInfo(*this);
}

bool CZxMSSQLIndexInfo::operator==(const CZxObjectInfo& other) const
{
    // The cast also accepts classes derived from this one, so the database kind is compared as
    // well to tell them apart.
    const auto* pOther = dynamic_cast<const CZxMSSQLIndexInfo*>(&other);
    return pOther != nullptr && pOther->GetDBType() == GetDBType() && CZxIndexInfo::operator==(other) &&
           m_bPrimaryKey == pOther->m_bPrimaryKey && m_bUnique == pOther->m_bUnique &&
           m_bClustered == pOther->m_bClustered;
}

bool CZxMSSQLIndexInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

int CZxMSSQLIndexInfo::GetMaxNameLength() const
{
    return CZxMSSQLNameRules::MAX_NAME_LENGTH;
}

int CZxMSSQLIndexInfo::GetPrimaryKey() const
{
    return m_bPrimaryKey;
}

int CZxMSSQLIndexInfo::GetUnique() const
{
    return m_bUnique;
}

void CZxMSSQLIndexInfo::SetPrimaryKey(int bPrimaryKey)
{
    m_bPrimaryKey = bPrimaryKey;
}

void CZxMSSQLIndexInfo::SetUnique(int bUnique)
{
    m_bUnique = bUnique;
}

// Returns null for a missing table, a null column or an unknown field; callers skip such columns.
// The field stays the table's.
CZxFieldInfo* CZxMSSQLIndexInfo::FindField(const CZxIndexFieldInfo* pColumn) const
{
    if (m_pTable == nullptr || pColumn == nullptr)
        return nullptr;
    return pColumn->GetFieldID().IsEmpty() ? m_pTable->GetFieldInfoByName(pColumn->GetFieldName())
                                           : m_pTable->GetFieldInfoByID(pColumn->GetFieldID());
}

BOOL CZxMSSQLIndexInfo::HasColumnLeftOut() const
{
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = FindField(m_lstFields.GetNext(pos));
        if (pField != nullptr && !pField->GetSelected())
            return TRUE;
    }
    return FALSE;
}

// Stops at the first column with an error, testing its type before its nullability. In a primary
// key whose first column is nullable and whose second is a large object, the result is 63, not 53.
ZxTypeErrors CZxMSSQLIndexInfo::CheckColumnTypes() const
{
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = FindField(m_lstFields.GetNext(pos));
        if (pField == nullptr)
            continue;
        // A column of another kind has no SQL Server type to check.
        const auto* pColumn = dynamic_cast<const CZxMSSQLFieldInfo*>(pField);
        if (pColumn != nullptr && !CZxMSSQLTypes::CanBeKeyColumn(pColumn->GetSQLType(), pColumn->BuildTypeString()))
            return CODE_LARGE_OBJECT_COLUMN;
        // Only a primary key forbids NULL; a unique or plain index may hold nullable columns.
        if (m_bPrimaryKey && pField->GetNULLable())
            return CODE_NULLABLE_KEY_COLUMN;
    }
    return ZX_CORRECT;
}
