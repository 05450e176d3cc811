#pragma once
#include "CZxFilterInfo.h"

// A row filter of a SQL Server table: its conditions joined by AND or OR. The SQL Azure filter
// derives from it.
class CZxMSSQLFilterInfo : public CZxFilterInfo
{
public:
    CZxMSSQLFilterInfo() = default;
    CZxMSSQLFilterInfo(const CZxMSSQLFilterInfo& other) = default;
    ~CZxMSSQLFilterInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    // The conditions in order, " AND " or " OR " between them; empty without conditions.
    CString BuildQuery() const override;
    CZxFilterInfo* Clone() const override;
};
