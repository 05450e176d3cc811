/*
 * Gives the SQL Server foreign key its Azure kind; Clone ignores the selection argument and copies
 * the whole key.
 */
#include "CZxMSSQLAzureForeignKeyInfo.h"

CZxMSSQLAzureForeignKeyInfo::CZxMSSQLAzureForeignKeyInfo(const CZxMSSQLAzureForeignKeyInfo& other) = default;

CZxMSSQLAzureForeignKeyInfo::~CZxMSSQLAzureForeignKeyInfo() = default;

DBTypes CZxMSSQLAzureForeignKeyInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

CZxObjectInfo* CZxMSSQLAzureForeignKeyInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxMSSQLAzureForeignKeyInfo(*this);
}
