#pragma once
#include "CZxDumpRecordsetQuery.h"

// A statement written into a DB2 script in place of being run.
class CZxDB2DumpRecordsetQuery : public CZxDumpRecordsetQuery
{
public:
    CZxDB2DumpRecordsetQuery();
    ~CZxDB2DumpRecordsetQuery() override;
};
