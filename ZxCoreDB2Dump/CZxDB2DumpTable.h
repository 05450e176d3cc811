#pragma once
#include "CZxDumpTable.h"

// A table of a DB2 script.
class CZxDB2DumpTable : public CZxDumpTable
{
public:
    CZxDB2DumpTable();
    ~CZxDB2DumpTable() override;
};
