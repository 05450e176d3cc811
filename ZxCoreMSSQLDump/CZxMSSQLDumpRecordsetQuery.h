#pragma once
#include "CZxDumpRecordsetQuery.h"

// A statement written into a SQL Server script in place of being run.
class CZxMSSQLDumpRecordsetQuery : public CZxDumpRecordsetQuery
{
public:
    CZxMSSQLDumpRecordsetQuery();
    ~CZxMSSQLDumpRecordsetQuery() override;
};
