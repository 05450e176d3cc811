/*
 * Gives the SQL Server column its Azure kind; a clone is a full copy, whatever the selection
 * argument says.
 */
#include "CZxMSSQLAzureFieldInfo.h"

CZxMSSQLAzureFieldInfo::CZxMSSQLAzureFieldInfo(const CZxMSSQLAzureFieldInfo& other) = default;

CZxMSSQLAzureFieldInfo::~CZxMSSQLAzureFieldInfo() = default;

DBTypes CZxMSSQLAzureFieldInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

CZxObjectInfo* CZxMSSQLAzureFieldInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxMSSQLAzureFieldInfo(*this);
}
