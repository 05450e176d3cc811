#pragma once
#include "CZxMSSQLTableSet.h"

// The tables of a SQL Azure database: the SQL Server table set.
class CZxMSSQLAzureTableSet : public CZxMSSQLTableSet
{
public:
    CZxMSSQLAzureTableSet() = default;
    ~CZxMSSQLAzureTableSet() override;
};
