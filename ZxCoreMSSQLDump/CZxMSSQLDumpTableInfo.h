#pragma once
#include "CZxDumpTableInfo.h"

// A table of a SQL Server script.
class CZxMSSQLDumpTableInfo : public CZxDumpTableInfo
{
public:
    CZxMSSQLDumpTableInfo();
    CZxMSSQLDumpTableInfo(const CZxMSSQLDumpTableInfo& other, int bOnlySelected);
    ~CZxMSSQLDumpTableInfo() override;

    CZxMSSQLDumpTableInfo* Clone(int bOnlySelected) const override;
};
