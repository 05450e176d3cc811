#pragma once
#include "query/CZxQueryInfo.h"

// A view of a SQL Server database. The SQL Azure view derives from it.
class CZxMSSQLQueryInfo : public CZxQueryInfo
{
public:
    CZxMSSQLQueryInfo() = default;
    // A deep copy of any kind's view model.
    CZxMSSQLQueryInfo(const CZxQueryInfo& other, int bOnlySelected);
    ~CZxMSSQLQueryInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    int GetMaxNameLength() const override;                  // 128
};
