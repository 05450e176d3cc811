#pragma once
#include "CZxDumpQuery.h"

// Writes one view into a SQL Server script.
class CZxMSSQLDumpQuery : public CZxDumpQuery
{
public:
    explicit CZxMSSQLDumpQuery(const CZxQueryInfo& queryInfo);
    ~CZxMSSQLDumpQuery() override;
};
