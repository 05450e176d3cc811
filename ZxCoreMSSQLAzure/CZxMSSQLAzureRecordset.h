#pragma once
#include "CZxMSSQLRecordset.h"

// The rows of one SQL Azure table: the SQL Server recordset.
class CZxMSSQLAzureRecordset : public CZxMSSQLRecordset
{
public:
    CZxMSSQLAzureRecordset() = default;
    ~CZxMSSQLAzureRecordset() override;
};
