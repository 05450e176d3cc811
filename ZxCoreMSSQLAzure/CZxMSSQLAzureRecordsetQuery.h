#pragma once
#include "CZxMSSQLRecordsetQuery.h"

// The rows of one statement run on a SQL Azure connection: the SQL Server query.
class CZxMSSQLAzureRecordsetQuery : public CZxMSSQLRecordsetQuery
{
public:
    CZxMSSQLAzureRecordsetQuery() = default;
    ~CZxMSSQLAzureRecordsetQuery() override;
};
