/*
 * Validates a foreign key against the tables of its database, and compares two keys. The checks
 * resolve each pair through FindRefTable, FindPairField and FindPairRefField, which prefer IDs to
 * names. These need the owning table, and the referenced side also needs its database; whatever
 * cannot be resolved is passed over rather than reported.
 */
#include "CZxMSSQLForeignKeyInfo.h"

#include "CZxDatabaseInfo.h"
#include "CZxMSSQLNameRules.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors CODE_COLUMN_LEFT_OUT = 5;
constexpr ZxTypeErrors CODE_CIRCULAR_REFERENCE = 6;
constexpr ZxTypeErrors CODE_TYPE_MISMATCH = 52;
} // namespace

// The members are listed by hand, so a member added to this class must be added here too, or Clone
// would lose its value.
CZxMSSQLForeignKeyInfo::CZxMSSQLForeignKeyInfo(const CZxMSSQLForeignKeyInfo& other)
    : CZxForeignKeyInfo(other), m_nActionUpdate(other.m_nActionUpdate), m_nActionDelete(other.m_nActionDelete)
{
}

CZxMSSQLForeignKeyInfo::~CZxMSSQLForeignKeyInfo() = default;

DBTypes CZxMSSQLForeignKeyInfo::GetDBType() const
{
    return DB_MSSQL;
}

// The first error found hides the rest. A key that has a left-out column and also a pair of
// different types gives 5, and 52 shows only once the column is selected again.
ZxTypeErrors CZxMSSQLForeignKeyInfo::GetCorrect()
{
    if (CZxMSSQLNameRules::IsTooLong(GetName()))
        return CZxMSSQLNameRules::CODE_NAME_TOO_LONG;
    if (HasColumnLeftOut())
        return CODE_COLUMN_LEFT_OUT;
    if (CZxMSSQLNameRules::HasGarbageSymbol(GetName(), m_pTable != nullptr ? m_pTable->GetDatabaseInfo() : nullptr))
        return CZxMSSQLNameRules::CODE_GARBAGE_IN_NAME;
    if (IsCircularReference(FALSE))
        return CODE_CIRCULAR_REFERENCE;
    return HasTypeMismatch() ? CODE_TYPE_MISMATCH : ZX_CORRECT;
}

CZxObjectInfo* CZxMSSQLForeignKeyInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxMSSQLForeignKeyInfo(*this);
}

// The cast also accepts objects of derived classes, so the database kinds are compared as well.
// The referenced table is compared by name alone, not by its ID.
bool CZxMSSQLForeignKeyInfo::operator==(const CZxObjectInfo& other) const
{
    const auto* pOther = dynamic_cast<const CZxMSSQLForeignKeyInfo*>(&other);
    return pOther != nullptr && pOther->GetDBType() == GetDBType() && GetName().CompareNoCase(pOther->GetName()) == 0 &&
           GetRefTableName().CompareNoCase(pOther->GetRefTableName()) == 0 && HasSamePairs(*pOther) &&
           m_nActionUpdate == pOther->m_nActionUpdate && m_nActionDelete == pOther->m_nActionDelete;
}

bool CZxMSSQLForeignKeyInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

int CZxMSSQLForeignKeyInfo::GetMaxNameLength() const
{
    return CZxMSSQLNameRules::MAX_NAME_LENGTH;
}

ForeignActions CZxMSSQLForeignKeyInfo::GetActionUpdate() const
{
    return m_nActionUpdate;
}

ForeignActions CZxMSSQLForeignKeyInfo::GetActionDelete() const
{
    return m_nActionDelete;
}

void CZxMSSQLForeignKeyInfo::SetActionUpdate(ForeignActions nAction)
{
    m_nActionUpdate = nAction;
}

void CZxMSSQLForeignKeyInfo::SetActionDelete(ForeignActions nAction)
{
    m_nActionDelete = nAction;
}

// The name is used only while the ID is empty. An ID that matches no table gives null, with no
// second try by name.
CZxTableInfo* CZxMSSQLForeignKeyInfo::FindRefTable() const
{
    const CZxDatabaseInfo* pDatabase = m_pTable != nullptr ? m_pTable->GetDatabaseInfo() : nullptr;
    if (pDatabase == nullptr)
        return nullptr;
    return GetRefTableID().IsEmpty() ? pDatabase->FindTable(GetRefTableName()) : pDatabase->FindTableByID(GetRefTableID());
}

// Follows the same rule as FindRefTable: a pair with a field ID is looked up by that ID alone.
CZxFieldInfo* CZxMSSQLForeignKeyInfo::FindPairField(const CZxForeignKeyFieldInfo& pair) const
{
    if (m_pTable == nullptr)
        return nullptr;
    return pair.GetFieldID().IsEmpty() ? m_pTable->GetFieldInfoByName(pair.GetFieldName())
                                       : m_pTable->GetFieldInfoByID(pair.GetFieldID());
}

// The caller passes the referenced table, so that a loop over the pairs looks it up just once.
CZxFieldInfo* CZxMSSQLForeignKeyInfo::FindPairRefField(const CZxForeignKeyFieldInfo& pair, CZxTableInfo* pRefTable)
{
    if (pRefTable == nullptr)
        return nullptr;
    return pair.GetRefFieldID().IsEmpty() ? pRefTable->GetFieldInfoByName(pair.GetRefFieldName())
                                          : pRefTable->GetFieldInfoByID(pair.GetRefFieldID());
}

// One unselected column on either side is enough. If the referenced table is not found, pRefField
// stays null and the pair's own column is still tested.
BOOL CZxMSSQLForeignKeyInfo::HasColumnLeftOut() const
{
    CZxTableInfo* pRefTable = FindRefTable();
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        if (pPair == nullptr)
            continue;
        const CZxFieldInfo* pField = FindPairField(*pPair);
        const CZxFieldInfo* pRefField = FindPairRefField(*pPair, pRefTable);
        if ((pField != nullptr && !pField->GetSelected()) || (pRefField != nullptr && !pRefField->GetSelected()))
            return TRUE;
    }
    return FALSE;
}

// Type names are compared without regard to case, and lengths only when both types have one.
// VARCHAR 50 against varchar 50 agrees, while VARCHAR 50 against VARCHAR 40 is a mismatch.
BOOL CZxMSSQLForeignKeyInfo::HasTypeMismatch() const
{
    CZxTableInfo* pRefTable = FindRefTable();
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        const CZxFieldInfo* pField = pPair != nullptr ? FindPairField(*pPair) : nullptr;
        const CZxFieldInfo* pRefField = pPair != nullptr ? FindPairRefField(*pPair, pRefTable) : nullptr;
        // Both columns are needed for a comparison, so a pair with one side unresolved is skipped.
        if (pField == nullptr || pRefField == nullptr)
            continue;
        // SQL Server refuses a key whose two columns differ in type or size.
        if (pField->GetSQLType().CompareNoCase(pRefField->GetSQLType()) != 0 ||
            (pField->HaveLength() && pRefField->HaveLength() && pField->GetSQLLength() != pRefField->GetSQLLength()))
            return TRUE;
    }
    return FALSE;
}

// Pairs are compared position by position, so order matters: A to X then B to Y is not the same as
// B to Y then A to X. The count is compared first, so the loop's index is valid for both keys.
BOOL CZxMSSQLForeignKeyInfo::HasSamePairs(const CZxForeignKeyInfo& other) const
{
    if (GetForeignKeyFieldCount() != other.GetForeignKeyFieldCount())
        return FALSE;
    for (int nIndex = 0; nIndex < GetForeignKeyFieldCount(); ++nIndex)
    {
        const CZxForeignKeyFieldInfo* pPair = GetForeignKeyFieldInfo(nIndex);
        const CZxForeignKeyFieldInfo* pOtherPair = other.GetForeignKeyFieldInfo(nIndex);
        if (pPair == nullptr || pOtherPair == nullptr)
        {
            // At least one pointer is null here, so they are equal only when both are; two missing
            // pairs count as the same.
            if (pPair != pOtherPair)
                return FALSE;
            continue;
        }
        if (*pPair != *pOtherPair)
            return FALSE;
    }
    return TRUE;
}
