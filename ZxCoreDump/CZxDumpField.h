#pragma once
#include "backend/CZxField.h"

class CZxDumpDatabaseConnection;
class CZxDumpFieldInfo;
class CZxDumpTable;

// One column of a script table. Each setter writes the statements that change the column in
// the script and then makes the same change to the column's description.
class CZxDumpField : public CZxField
{
public:
    CZxDumpField();
    CZxDumpField(const CZxDumpField&) = delete;
    CZxDumpField& operator=(const CZxDumpField&) = delete;
    ~CZxDumpField() override;

    // Binds the object to the table's column at that position or of that name (unbound when
    // there is none).
    void Create(CZxDumpTable* pTable, int nIndex);
    void Create(CZxDumpTable* pTable, const CString& strName);
    // Forgets the column, whose description is about to be deleted.
    void Detach();

    CString GetFieldName() override;
    CString GetSQLType() override;
    int GetSQLLength() override;
    int GetSQLScale() override;
    CZxVariant* GetDefault() override;
    int GetNullable() override;
    int GetAutoIncrement() override;
    int GetUnsigned() override;
    CZxFieldInfo* GetFieldInfo() override;
    int SetFieldName(const CString& strName, int bRefresh) override;
    int SetDefault(CZxVariant* pDefault, int bRefresh) override;
    int SetSQLType(const CString& strType, int bRefresh) override;
    int SetSQLLength(int nLength, int bRefresh) override;
    int SetNullable(int bNullable, int bRefresh) override;
    // A description of another kind throws code 2.
    int SetFieldInfo(CZxFieldInfo* pInfo, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CZxDumpFieldInfo& RequireInfo() const;
    // Writes the statements from the column to the column as fChange leaves a copy of it, then
    // changes the column itself the same way.
    template <class FChange>
    int Change(FChange fChange, int bRefresh);

    CZxDumpDatabaseConnection* m_pConnection = nullptr;
    CZxDumpTable* m_pTable = nullptr;
    CZxDumpFieldInfo* m_pInfo = nullptr;
    int m_nIndex = -1;
};
