#pragma once
#include <memory>

#include "backend/CZxField.h"

#include "CZxFieldInfo.h"
class CZxMSSQLTable;

// One existing column of a table, answering from its own copy of the column's description, and changing
// the live column with ALTER TABLE.
class CZxMSSQLField : public CZxField
{
public:
    CZxMSSQLField() = default;
    CZxMSSQLField(CZxMSSQLTable* pTable, const CZxFieldInfo& info);

    // Binds the object to the table's column of that name; throws when there is none.
    void Create(CZxTable* pTable, const CString& strName);

    CString GetFieldName() override;
    CString GetSQLType() override;
    int GetSQLLength() override;
    int GetSQLScale() override;
    CZxVariant* GetDefault() override;
    int GetNullable() override;
    int GetAutoIncrement() override;
    int GetUnsigned() override;
    CZxFieldInfo* GetFieldInfo() override;
    // Single changes are made through SetFieldInfo: these do nothing and report success.
    int SetFieldName(const CString& strName, int bRefresh) override;
    int SetDefault(CZxVariant* pDefault, int bRefresh) override;
    int SetSQLType(const CString& strType, int bRefresh) override;
    int SetSQLLength(int nLength, int bRefresh) override;
    int SetNullable(int bNullable, int bRefresh) override;
    // Changes the live column to pInfo: its default constraint is dropped, the type and
    // nullability altered, and the new default added. SQL Server cannot make an existing column
    // an identity column: asking for that throws, and the column stays as it is.
    int SetFieldInfo(CZxFieldInfo* pInfo, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CZxMSSQLTable& RequireTable() const;

    CZxMSSQLTable* m_pTable = nullptr;
    std::unique_ptr<CZxFieldInfo> m_pInfo;
};
