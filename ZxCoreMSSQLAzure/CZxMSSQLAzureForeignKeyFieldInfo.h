#pragma once
#include "CZxMSSQLForeignKeyFieldInfo.h"

// A column pair of a SQL Azure foreign key: the SQL Server pair of kind 20.
class CZxMSSQLAzureForeignKeyFieldInfo : public CZxMSSQLForeignKeyFieldInfo
{
public:
    CZxMSSQLAzureForeignKeyFieldInfo() = default;
    CZxMSSQLAzureForeignKeyFieldInfo(const CString& strFieldID, const CString& strRefFieldID);
    CZxMSSQLAzureForeignKeyFieldInfo(ColumnRef nRef, const CString& strText, const CString& strRefText);
    CZxMSSQLAzureForeignKeyFieldInfo(const CZxMSSQLAzureForeignKeyFieldInfo& other) = default;
    ~CZxMSSQLAzureForeignKeyFieldInfo() override;

    CZxForeignKeyFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
};
