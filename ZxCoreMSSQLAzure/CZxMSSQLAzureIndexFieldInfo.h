#pragma once
#include "CZxMSSQLIndexFieldInfo.h"

// A column of a SQL Azure index: the SQL Server index column of kind 20.
class CZxMSSQLAzureIndexFieldInfo : public CZxMSSQLIndexFieldInfo
{
public:
    CZxMSSQLAzureIndexFieldInfo() = default;
    explicit CZxMSSQLAzureIndexFieldInfo(const CString& strFieldID, int nOrder = 1, int bNullable = 1,
                                         long nSubPart = 0);
    CZxMSSQLAzureIndexFieldInfo(ColumnRef nRef, const CString& strText, int nOrder, int bNullable, long nSubPart);
    CZxMSSQLAzureIndexFieldInfo(const CZxMSSQLAzureIndexFieldInfo& other) = default;
    ~CZxMSSQLAzureIndexFieldInfo() override;

    CZxIndexFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
};
