#pragma once
#include "CZxDumpFunction.h"

// The helper function of a DB2 script.
class CZxDB2DumpFunction : public CZxDumpFunction
{
public:
    CZxDB2DumpFunction();
    ~CZxDB2DumpFunction() override;
};
