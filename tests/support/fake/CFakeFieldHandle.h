/*
 * Declares a backend field that holds only a table reference, a column name and the last
 * description it handed out, while the column's data stays in the fake server.
 */
#pragma once
#include <memory>

#include "CFakeDatabase.h"
#include "backend/CZxField.h"

class CFakeTableHandle;
class CTestFieldInfo;

// One column of a fake table, looked up by name on every call.
class CFakeFieldHandle : public CZxField
{
public:
    CFakeFieldHandle(CFakeTableHandle& table, const CString& strName);
    CFakeFieldHandle(const CFakeFieldHandle&) = delete;
    CFakeFieldHandle& operator=(const CFakeFieldHandle&) = delete;
    // Defined in the source file, where CTestFieldInfo is complete, as destroying the unique_ptr
    // member requires.
    ~CFakeFieldHandle() override;

    CString GetFieldName() override { return m_strName; }
    CString GetSQLType() override;
    int GetSQLLength() override;
    int GetSQLScale() override;
    // CFakeColumn stores no default, so there is none to hand out.
    CZxVariant* GetDefault() override { return nullptr; }
    int GetNullable() override;
    int GetAutoIncrement() override;
    int GetUnsigned() override { return 0; }
    CZxFieldInfo* GetFieldInfo() override;
    int SetFieldName(const CString& strName, int bRefresh) override;
    int SetDefault(CZxVariant* pDefault, int bRefresh) override;
    int SetSQLType(const CString& strType, int bRefresh) override;
    int SetSQLLength(int nLength, int bRefresh) override;
    int SetNullable(int bNullable, int bRefresh) override;
    int SetFieldInfo(CZxFieldInfo* pInfo, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CFakeColumn& Column();

    // Not owned; the table handle must outlive this field.
    CFakeTableHandle& m_table;
    CString m_strName;
    // Owns what GetFieldInfo returned last; callers only borrow it.
    std::unique_ptr<CTestFieldInfo> m_pInfo;
};
