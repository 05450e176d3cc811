#pragma once
#include "CZxMSSQLQueryInfo.h"

// A view of a SQL Azure database: the SQL Server view of kind 20.
class CZxMSSQLAzureQueryInfo : public CZxMSSQLQueryInfo
{
public:
    CZxMSSQLAzureQueryInfo() = default;
    CZxMSSQLAzureQueryInfo(const CZxQueryInfo& other, int bOnlySelected);
    ~CZxMSSQLAzureQueryInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    CZxObjectInfo* Clone(int bOnlySelected) const override;
};
