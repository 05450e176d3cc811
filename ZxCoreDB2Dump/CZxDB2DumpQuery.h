#pragma once
#include "CZxDumpQuery.h"

// Writes one view into a DB2 script.
class CZxDB2DumpQuery : public CZxDumpQuery
{
public:
    explicit CZxDB2DumpQuery(const CZxQueryInfo& queryInfo);
    ~CZxDB2DumpQuery() override;
};
