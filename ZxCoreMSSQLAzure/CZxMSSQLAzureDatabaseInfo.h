#pragma once
#include "CZxMSSQLDatabaseInfo.h"

// The root of a SQL Azure structure: the SQL Server database of kind 20.
class CZxMSSQLAzureDatabaseInfo : public CZxMSSQLDatabaseInfo
{
public:
    CZxMSSQLAzureDatabaseInfo() = default;
    CZxMSSQLAzureDatabaseInfo(const CZxMSSQLAzureDatabaseInfo& other, int bOnlySelected);
    ~CZxMSSQLAzureDatabaseInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    CZxObjectInfo* Clone(int bOnlySelected) const override;
};
