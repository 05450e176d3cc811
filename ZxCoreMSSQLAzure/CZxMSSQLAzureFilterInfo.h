#pragma once
#include "CZxMSSQLFilterInfo.h"

// A row filter of a SQL Azure table: the SQL Server filter of kind 20.
class CZxMSSQLAzureFilterInfo : public CZxMSSQLFilterInfo
{
public:
    CZxMSSQLAzureFilterInfo() = default;
    CZxMSSQLAzureFilterInfo(const CZxMSSQLAzureFilterInfo& other) = default;
    ~CZxMSSQLAzureFilterInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    CZxFilterInfo* Clone() const override;
};
