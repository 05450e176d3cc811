#pragma once
#include "CZxDumpFunction.h"

// The helper function of a SQL Server script.
class CZxMSSQLDumpFunction : public CZxDumpFunction
{
public:
    CZxMSSQLDumpFunction();
    ~CZxMSSQLDumpFunction() override;
};
