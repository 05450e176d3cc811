#pragma once
#include "CZxDumpDatabaseConnectionInfo.h"

// The description of a DB2 script destination (kind 19).
class CZxDB2DumpDatabaseConnectionInfo : public CZxDumpDatabaseConnectionInfo
{
public:
    CZxDB2DumpDatabaseConnectionInfo();
    CZxDB2DumpDatabaseConnectionInfo(const CZxDB2DumpDatabaseConnectionInfo& other);
    ~CZxDB2DumpDatabaseConnectionInfo() override;

    CZxDB2DumpDatabaseConnectionInfo* Clone() const override;
};
