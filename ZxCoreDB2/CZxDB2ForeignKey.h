#pragma once
#include <memory>

#include "CZxDB2ForeignKeyInfo.h"
#include "backend/CZxForeignKey.h"

class CZxDB2Table;

// One existing foreign key of a DB2 table, answering from its own copy of the key's description.
class CZxDB2ForeignKey : public CZxForeignKey
{
public:
    // Keeps a copy of pInfo (none when it is null).
    CZxDB2ForeignKey(CZxDB2Table* pTable, const CZxDB2ForeignKeyInfo* pInfo);
    CZxDB2ForeignKey(const CZxDB2ForeignKey&) = delete;
    CZxDB2ForeignKey& operator=(const CZxDB2ForeignKey&) = delete;
    ~CZxDB2ForeignKey() override;

    // The description's values; empty, 0 or null without one.
    CString GetForeignKeyName() override;
    ForeignActions GetActionUpdate() override;
    ForeignActions GetActionDelete() override;
    int GetFieldCount() override;
    CZxForeignKeyFieldInfo* GetForeignKeyFieldInfo(int nIndex) override;
    CZxForeignKeyInfo* GetForeignKeyInfo() override;
    // Changes are made through the table (drop and add); these do nothing and report success.
    int SetForeignKeyName(const CString& strName, int bRefresh) override;
    int SetActionUpdate(ForeignActions nAction, int bRefresh) override;
    int SetActionDelete(ForeignActions nAction, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CZxDB2Table* m_pTable = nullptr;
    std::unique_ptr<CZxDB2ForeignKeyInfo> m_pInfo;
};
