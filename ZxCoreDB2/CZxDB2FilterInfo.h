#pragma once
#include "CZxFilterInfo.h"

// A DB2 row filter: its conditions joined by AND or OR for the text after WHERE.
class CZxDB2FilterInfo : public CZxFilterInfo
{
public:
    CZxDB2FilterInfo();
    CZxDB2FilterInfo(const CZxDB2FilterInfo& other);
    ~CZxDB2FilterInfo() override;

    DBTypes GetDBType() const override;
    // The conditions in order, " OR " before one whose join says so and " AND " before the
    // others; no parentheses. Empty without conditions.
    CString BuildQuery() const override;
    CZxFilterInfo* Clone() const override;
};
