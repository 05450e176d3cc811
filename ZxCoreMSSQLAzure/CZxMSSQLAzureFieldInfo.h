#pragma once
#include "CZxMSSQLFieldInfo.h"

// A SQL Azure column: the SQL Server column of kind 20, with the same accessors.
class CZxMSSQLAzureFieldInfo : public CZxMSSQLFieldInfo
{
public:
    CZxMSSQLAzureFieldInfo() = default;
    CZxMSSQLAzureFieldInfo(const CZxMSSQLAzureFieldInfo& other);
    ~CZxMSSQLAzureFieldInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    CZxObjectInfo* Clone(int bOnlySelected) const override;
};
