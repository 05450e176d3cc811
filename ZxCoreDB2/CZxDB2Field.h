#pragma once
#include <memory>
#include <vector>

#include "CZxDB2FieldInfo.h"
#include "backend/CZxField.h"

class CZxDB2Table;

// One existing column of a DB2 table. It answers from its own copy of the column's description
// and changes the live column with ALTER TABLE.
class CZxDB2Field : public CZxField
{
public:
    CZxDB2Field();
    // Keeps a copy of pInfo (none when it is null).
    CZxDB2Field(CZxDB2Table* pTable, const CZxDB2FieldInfo* pInfo);
    CZxDB2Field(const CZxDB2Field&) = delete;
    CZxDB2Field& operator=(const CZxDB2Field&) = delete;
    ~CZxDB2Field() override;

    // Binds the object to the table's column of that name; throws CZxDB2Exception when the table
    // has no description or no such column.
    CZxDB2Field& Create(CZxDB2Table& table, const CString& strName);

    // The description's values; empty, 0 or null without one.
    CString GetFieldName() override;
    CString GetSQLType() override;
    int GetSQLLength() override;
    int GetSQLScale() override;
    CZxVariant* GetDefault() override;
    int GetNullable() override;
    int GetAutoIncrement() override;
    int GetUnsigned() override;
    CZxFieldInfo* GetFieldInfo() override;
    // Single changes are not offered: they do nothing and report success.
    int SetFieldName(const CString& strName, int bRefresh) override;
    int SetDefault(CZxVariant* pDefault, int bRefresh) override;
    int SetSQLType(const CString& strType, int bRefresh) override;
    int SetSQLLength(int nLength, int bRefresh) override;
    int SetNullable(int bNullable, int bRefresh) override;
    // Changes the live column's type, default and nullability to those of pInfo (a DB2 column
    // description), one ALTER TABLE statement for each that differs (never the nullability of an
    // identity column, which DB2 keeps NOT NULL), and then describes the column by a copy of
    // pInfo. Throws CZxDB2Exception for a missing or foreign description or
    // without a connection; a failing statement leaves the description as it was.
    int SetFieldInfo(CZxFieldInfo* pInfo, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;
    // The description's type string; empty without one.
    CString GetSQLTypeString();

private:
    // The statements that turn the current column into pInfo, in the order they must run.
    std::vector<CString> BuildAlterStatements(const CZxDB2FieldInfo& info) const;

    CZxDB2Table* m_pTable = nullptr;
    std::unique_ptr<CZxDB2FieldInfo> m_pInfo;
};
