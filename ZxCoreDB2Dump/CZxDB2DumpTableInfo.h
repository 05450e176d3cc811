/*
 * Declares the table description and its selective copy.
 */
#pragma once
#include "CZxDumpTableInfo.h"

// A table of a DB2 script.
class CZxDB2DumpTableInfo : public CZxDumpTableInfo
{
public:
    CZxDB2DumpTableInfo();
    // The flag has no default, so this is not the copy constructor.
    CZxDB2DumpTableInfo(const CZxDB2DumpTableInfo& other, int bOnlySelected);
    ~CZxDB2DumpTableInfo() override;

    CZxDB2DumpTableInfo* Clone(int bOnlySelected) const override;
};
