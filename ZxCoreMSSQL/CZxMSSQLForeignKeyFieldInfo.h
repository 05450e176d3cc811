#pragma once
#include "CZxForeignKeyFieldInfo.h"

// One column pair of a SQL Server foreign key. The SQL Azure pair derives from it.
class CZxMSSQLForeignKeyFieldInfo : public CZxForeignKeyFieldInfo
{
public:
    CZxMSSQLForeignKeyFieldInfo() = default;
    // By the fields' IDs (the column names stay empty).
    CZxMSSQLForeignKeyFieldInfo(const CString& strFieldID, const CString& strRefFieldID);
    // By either reference, as the catalog reader (names) or a converter (IDs) knows the columns.
    CZxMSSQLForeignKeyFieldInfo(ColumnRef nRef, const CString& strText, const CString& strRefText);
    CZxMSSQLForeignKeyFieldInfo(const CZxMSSQLForeignKeyFieldInfo& other) = default;
    ~CZxMSSQLForeignKeyFieldInfo() override;

    CZxForeignKeyFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;                     // DB_MSSQL
};
