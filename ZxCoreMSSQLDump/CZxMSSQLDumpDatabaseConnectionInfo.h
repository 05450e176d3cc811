#pragma once
#include "CZxDumpDatabaseConnectionInfo.h"

// The description of a SQL Server script destination (kind 9).
class CZxMSSQLDumpDatabaseConnectionInfo : public CZxDumpDatabaseConnectionInfo
{
public:
    CZxMSSQLDumpDatabaseConnectionInfo();
    CZxMSSQLDumpDatabaseConnectionInfo(const CZxMSSQLDumpDatabaseConnectionInfo& other);
    ~CZxMSSQLDumpDatabaseConnectionInfo() override;

    CZxMSSQLDumpDatabaseConnectionInfo* Clone() const override;
};
