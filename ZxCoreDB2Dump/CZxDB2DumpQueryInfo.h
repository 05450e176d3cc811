#pragma once
#include "CZxDumpQueryInfo.h"

// A view of a DB2 script.
class CZxDB2DumpQueryInfo : public CZxDumpQueryInfo
{
public:
    CZxDB2DumpQueryInfo();
    CZxDB2DumpQueryInfo(const CZxQueryInfo& other, int bOnlySelected);
    ~CZxDB2DumpQueryInfo() override;
};
