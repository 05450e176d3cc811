#pragma once
#include "CZxDumpIndex.h"

// An index of a table a SQL Server script.
class CZxMSSQLDumpIndex : public CZxDumpIndex
{
public:
    CZxMSSQLDumpIndex();
    ~CZxMSSQLDumpIndex() override;
};
