/*
 * Makes the SQL Server kind of view model: the base class copies the data, and this class supplies
 * the database type, the clone and the name limit.
 */
#include "CZxMSSQLQueryInfo.h"

#include "CZxMSSQLNameRules.h"

CZxMSSQLQueryInfo::CZxMSSQLQueryInfo(const CZxQueryInfo& other, int bOnlySelected)
    : CZxQueryInfo(other, bOnlySelected)
{
}

CZxMSSQLQueryInfo::~CZxMSSQLQueryInfo() = default;

DBTypes CZxMSSQLQueryInfo::GetDBType() const
{
    return DB_MSSQL;
}

CZxObjectInfo* CZxMSSQLQueryInfo::Clone(int bOnlySelected) const
{
    return new CZxMSSQLQueryInfo(*this, bOnlySelected);
}

int CZxMSSQLQueryInfo::GetMaxNameLength() const
{
    return CZxMSSQLNameRules::MAX_NAME_LENGTH;
}
