#pragma once
#include "CZxDumpDatabaseInfo.h"

// The database of a SQL Server script.
class CZxMSSQLDumpDatabaseInfo : public CZxDumpDatabaseInfo
{
public:
    CZxMSSQLDumpDatabaseInfo();
    CZxMSSQLDumpDatabaseInfo(const CZxMSSQLDumpDatabaseInfo& other, int bOnlySelected);
    ~CZxMSSQLDumpDatabaseInfo() override;

    CZxMSSQLDumpDatabaseInfo* Clone(int bOnlySelected) const override;
};
