#pragma once
#include "CZxMSSQLTable.h"

// One SQL Azure table: the SQL Server table.
class CZxMSSQLAzureTable : public CZxMSSQLTable
{
public:
    CZxMSSQLAzureTable() = default;
    ~CZxMSSQLAzureTable() override;
};
