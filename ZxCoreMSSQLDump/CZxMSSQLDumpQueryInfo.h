#pragma once
#include "CZxDumpQueryInfo.h"

// A view of a SQL Server script.
class CZxMSSQLDumpQueryInfo : public CZxDumpQueryInfo
{
public:
    CZxMSSQLDumpQueryInfo();
    CZxMSSQLDumpQueryInfo(const CZxQueryInfo& other, int bOnlySelected);
    ~CZxMSSQLDumpQueryInfo() override;
};
