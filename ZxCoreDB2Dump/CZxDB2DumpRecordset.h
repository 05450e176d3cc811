#pragma once
#include "CZxDumpRecordset.h"

// The rows of a table of a DB2 script.
class CZxDB2DumpRecordset : public CZxDumpRecordset
{
public:
    CZxDB2DumpRecordset();
    ~CZxDB2DumpRecordset() override;
};
