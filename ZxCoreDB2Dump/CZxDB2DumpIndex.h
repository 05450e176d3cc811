#pragma once
#include "CZxDumpIndex.h"

// An index of a table a DB2 script.
class CZxDB2DumpIndex : public CZxDumpIndex
{
public:
    CZxDB2DumpIndex();
    ~CZxDB2DumpIndex() override;
};
