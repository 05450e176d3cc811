#pragma once
#include "CZxMSSQLTableInfo.h"

// A SQL Azure table: the SQL Server table of kind 20, which warns of a table created without a
// clustered index, since SQL Azure wants one on every table.
class CZxMSSQLAzureTableInfo : public CZxMSSQLTableInfo
{
public:
    // Warning code: the table is created without a clustered index.
    static constexpr ZxTypeErrors CODE_NO_CLUSTERED_INDEX = 117;

    CZxMSSQLAzureTableInfo() = default;
    CZxMSSQLAzureTableInfo(const CZxMSSQLAzureTableInfo& other, int bOnlySelected);
    ~CZxMSSQLAzureTableInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    // The SQL Server table's code; when that is 0 and the structure is copied, 117 unless a
    // selected index is a primary key or clustered.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;

private:
    BOOL HasClusteringIndex() const;
};
