#pragma once
#include "CZxMSSQLIndexInfo.h"

// A SQL Azure index: the SQL Server index of kind 20.
class CZxMSSQLAzureIndexInfo : public CZxMSSQLIndexInfo
{
public:
    CZxMSSQLAzureIndexInfo() = default;
    CZxMSSQLAzureIndexInfo(const CZxMSSQLAzureIndexInfo& other);
    ~CZxMSSQLAzureIndexInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    CZxObjectInfo* Clone(int bOnlySelected) const override;
};
