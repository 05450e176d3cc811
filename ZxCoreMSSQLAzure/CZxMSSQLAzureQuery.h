#pragma once
#include "CZxMSSQLQuery.h"

// Writes one view into a live SQL Azure database: the SQL Server writer over an Azure copy of
// the view.
class CZxMSSQLAzureQuery : public CZxMSSQLQuery
{
public:
    explicit CZxMSSQLAzureQuery(const CZxQueryInfo& queryInfo);
    ~CZxMSSQLAzureQuery() override;
};
