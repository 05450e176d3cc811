#pragma once
#include "CZxDumpTableSet.h"

// The table set of a SQL Server script.
class CZxMSSQLDumpTableSet : public CZxDumpTableSet
{
public:
    CZxMSSQLDumpTableSet();
    CZxMSSQLDumpTableSet(const CZxMSSQLDumpTableSet& other) = default;
    CZxMSSQLDumpTableSet& operator=(const CZxMSSQLDumpTableSet& other) = default;
    ~CZxMSSQLDumpTableSet() override;
};
