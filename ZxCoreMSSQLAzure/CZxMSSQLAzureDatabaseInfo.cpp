/*
 * Gives the SQL Server database its Azure kind and clones it as an Azure object, passing
 * bOnlySelected on to the base class's copy.
 */
#include "CZxMSSQLAzureDatabaseInfo.h"

CZxMSSQLAzureDatabaseInfo::CZxMSSQLAzureDatabaseInfo(const CZxMSSQLAzureDatabaseInfo& other, int bOnlySelected)
    : CZxMSSQLDatabaseInfo(other, bOnlySelected)
{
}

CZxMSSQLAzureDatabaseInfo::~CZxMSSQLAzureDatabaseInfo() = default;

DBTypes CZxMSSQLAzureDatabaseInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

CZxObjectInfo* CZxMSSQLAzureDatabaseInfo::Clone(int bOnlySelected) const
{
    return new CZxMSSQLAzureDatabaseInfo(*this, bOnlySelected);
}
