#pragma once
#include "CZxDumpFieldInfo.h"

// A column of a SQL Server script table.
class CZxMSSQLDumpFieldInfo : public CZxDumpFieldInfo
{
public:
    CZxMSSQLDumpFieldInfo();
    CZxMSSQLDumpFieldInfo(const CZxMSSQLDumpFieldInfo& other);
    ~CZxMSSQLDumpFieldInfo() override;

    CZxMSSQLDumpFieldInfo* Clone(int bOnlySelected) const override;
};
