#pragma once
#include "CZxDumpTable.h"

// A table of a SQL Server script.
class CZxMSSQLDumpTable : public CZxDumpTable
{
public:
    CZxMSSQLDumpTable();
    ~CZxMSSQLDumpTable() override;
};
