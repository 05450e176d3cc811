#pragma once
#include <memory>

#include "backend/CZxForeignKey.h"

class CZxMSSQLTable;

// One existing foreign key of a table, answering from its own copy of the table's
// description of it. Changes are made through the table (drop and add):
// the setters do nothing and report success.
class CZxMSSQLForeignKey : public CZxForeignKey
{
public:
    CZxMSSQLForeignKey(CZxMSSQLTable* pTable, const CZxForeignKeyInfo& info);

    CString GetForeignKeyName() override;
    int SetForeignKeyName(const CString& strName, int bRefresh) override;
    ForeignActions GetActionUpdate() override;
    ForeignActions GetActionDelete() override;
    int SetActionUpdate(ForeignActions nAction, int bRefresh) override;
    int SetActionDelete(ForeignActions nAction, int bRefresh) override;
    int GetFieldCount() override;
    CZxForeignKeyFieldInfo* GetForeignKeyFieldInfo(int nIndex) override;
    CZxForeignKeyInfo* GetForeignKeyInfo() override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CZxMSSQLTable* m_pTable;
    std::unique_ptr<CZxForeignKeyInfo> m_pInfo;
};
