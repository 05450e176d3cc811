#pragma once
#include "CZxDumpRecordset.h"

// The rows of a table of a SQL Server script.
class CZxMSSQLDumpRecordset : public CZxDumpRecordset
{
public:
    CZxMSSQLDumpRecordset();
    ~CZxMSSQLDumpRecordset() override;
};
