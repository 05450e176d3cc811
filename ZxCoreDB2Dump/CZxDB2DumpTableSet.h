#pragma once
#include "CZxDumpTableSet.h"

// The table set of a DB2 script.
class CZxDB2DumpTableSet : public CZxDumpTableSet
{
public:
    CZxDB2DumpTableSet();
    CZxDB2DumpTableSet(const CZxDB2DumpTableSet& other) = default;
    CZxDB2DumpTableSet& operator=(const CZxDB2DumpTableSet& other) = default;
    ~CZxDB2DumpTableSet() override;
};
