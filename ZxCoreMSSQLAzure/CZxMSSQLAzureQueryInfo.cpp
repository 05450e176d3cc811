/*
 * Gives the SQL Server view its Azure kind; it can be built from any CZxQueryInfo, and Clone
 * passes the selection flag to that constructor.
 */
#include "CZxMSSQLAzureQueryInfo.h"

CZxMSSQLAzureQueryInfo::CZxMSSQLAzureQueryInfo(const CZxQueryInfo& other, int bOnlySelected)
    : CZxMSSQLQueryInfo(other, bOnlySelected)
{
}

CZxMSSQLAzureQueryInfo::~CZxMSSQLAzureQueryInfo() = default;

DBTypes CZxMSSQLAzureQueryInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

CZxObjectInfo* CZxMSSQLAzureQueryInfo::Clone(int bOnlySelected) const
{
    return new CZxMSSQLAzureQueryInfo(*this, bOnlySelected);
}
