/*
 * Gives the SQL Server index its Azure kind; Clone copies the whole index, regardless of the
 * selection argument.
 */
#include "CZxMSSQLAzureIndexInfo.h"

CZxMSSQLAzureIndexInfo::CZxMSSQLAzureIndexInfo(const CZxMSSQLAzureIndexInfo& other) = default;

CZxMSSQLAzureIndexInfo::~CZxMSSQLAzureIndexInfo() = default;

DBTypes CZxMSSQLAzureIndexInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

CZxObjectInfo* CZxMSSQLAzureIndexInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxMSSQLAzureIndexInfo(*this);
}
