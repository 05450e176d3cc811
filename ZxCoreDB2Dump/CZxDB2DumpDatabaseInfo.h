/*
 * Fixes the dialect and the clone type of a script's database description, leaving its content to
 * the base class.
 */
#pragma once
#include "CZxDumpDatabaseInfo.h"

// The database of a DB2 script.
class CZxDB2DumpDatabaseInfo : public CZxDumpDatabaseInfo
{
public:
    CZxDB2DumpDatabaseInfo();
    CZxDB2DumpDatabaseInfo(const CZxDB2DumpDatabaseInfo& other, int bOnlySelected);
    ~CZxDB2DumpDatabaseInfo() override;

    CZxDB2DumpDatabaseInfo* Clone(int bOnlySelected) const override;
};
