#pragma once
#include "CZxDumpFieldInfo.h"

// A column of a DB2 script table.
class CZxDB2DumpFieldInfo : public CZxDumpFieldInfo
{
public:
    CZxDB2DumpFieldInfo();
    CZxDB2DumpFieldInfo(const CZxDB2DumpFieldInfo& other);
    ~CZxDB2DumpFieldInfo() override;

    CZxDB2DumpFieldInfo* Clone(int bOnlySelected) const override;
};
