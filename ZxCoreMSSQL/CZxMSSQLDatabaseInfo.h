#pragma once
#include "CZxDatabaseInfo.h"

// The root of a SQL Server structure. SQL Server serves several reading threads and takes the
// change-capture triggers of the history store. The SQL Azure database derives from it.
class CZxMSSQLDatabaseInfo : public CZxDatabaseInfo
{
public:
    CZxMSSQLDatabaseInfo() = default;
    CZxMSSQLDatabaseInfo(const CZxMSSQLDatabaseInfo& other, int bOnlySelected);
    ~CZxMSSQLDatabaseInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // The base comparison, for databases of the same kind only.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    bool GetIsEngineThreadSafe() const override;            // true
    int GetHaveTriggers() const override;                   // 1
    // 3 when the name holds one of the garbage symbols, else 0.
    ZxTypeErrors GetCorrect() override;
    int GetMaxNameLength() const override;                  // 128
};
