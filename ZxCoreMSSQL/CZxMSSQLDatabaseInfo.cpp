/*
 * Gives the root of a database structure its SQL Server answers: kind, name limit, name check and
 * abilities. Contents, copying and the comparison itself stay with the base, to which the
 * constructor hands bOnlySelected.
 */
#include "CZxMSSQLDatabaseInfo.h"

#include "CZxMSSQLNameRules.h"

CZxMSSQLDatabaseInfo::CZxMSSQLDatabaseInfo(const CZxMSSQLDatabaseInfo& other, int bOnlySelected)
    : CZxDatabaseInfo(other, bOnlySelected)
{
}

CZxMSSQLDatabaseInfo::~CZxMSSQLDatabaseInfo() = default;

DBTypes CZxMSSQLDatabaseInfo::GetDBType() const
{
    return DB_MSSQL;
}

CZxObjectInfo* CZxMSSQLDatabaseInfo::Clone(int bOnlySelected) const
{
    return new CZxMSSQLDatabaseInfo(*this, bOnlySelected);
}

bool CZxMSSQLDatabaseInfo::operator==(const CZxObjectInfo& other) const
{
    // The kind is compared first, so the base comparison runs only for equal kinds. GetDBType is
    // virtual, so a derived database is matched against its own kind.
    return other.GetDBType() == GetDBType() && CZxDatabaseInfo::operator==(other);
}

bool CZxMSSQLDatabaseInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

bool CZxMSSQLDatabaseInfo::GetIsEngineThreadSafe() const
{
    return true;
}

int CZxMSSQLDatabaseInfo::GetHaveTriggers() const
{
    return 1;
}

ZxTypeErrors CZxMSSQLDatabaseInfo::GetCorrect()
{
    return CZxMSSQLNameRules::HasGarbageSymbol(GetName(), this) ? CZxMSSQLNameRules::CODE_GARBAGE_IN_NAME
                                                                : ZX_CORRECT;
}

int CZxMSSQLDatabaseInfo::GetMaxNameLength() const
{
    return CZxMSSQLNameRules::MAX_NAME_LENGTH;
}
