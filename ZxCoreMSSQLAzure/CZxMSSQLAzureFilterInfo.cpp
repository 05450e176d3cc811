/*
 * Gives the SQL Server filter its Azure kind and clones it as such.
 */
#include "CZxMSSQLAzureFilterInfo.h"

CZxMSSQLAzureFilterInfo::~CZxMSSQLAzureFilterInfo() = default;

DBTypes CZxMSSQLAzureFilterInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

CZxFilterInfo* CZxMSSQLAzureFilterInfo::Clone() const
{
    return new CZxMSSQLAzureFilterInfo(*this);
}
