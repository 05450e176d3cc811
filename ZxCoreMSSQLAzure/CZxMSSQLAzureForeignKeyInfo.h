#pragma once
#include "CZxMSSQLForeignKeyInfo.h"

// A SQL Azure foreign key: the SQL Server key of kind 20.
class CZxMSSQLAzureForeignKeyInfo : public CZxMSSQLForeignKeyInfo
{
public:
    CZxMSSQLAzureForeignKeyInfo() = default;
    CZxMSSQLAzureForeignKeyInfo(const CZxMSSQLAzureForeignKeyInfo& other);
    ~CZxMSSQLAzureForeignKeyInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    CZxObjectInfo* Clone(int bOnlySelected) const override;
};
