#pragma once
#include "CFakeDatabase.h"
#include "backend/CZxForeignKey.h"

class CFakeTableHandle;

// A foreign key of a fake table as it stood when the table handed it out.
class CFakeKeyHandle : public CZxForeignKey
{
public:
    CFakeKeyHandle(CFakeTableHandle& table, CFakeForeignKey key) : m_table(table), m_key(std::move(key)) {}

    CString GetForeignKeyName() override { return m_key.strName; }
    int SetForeignKeyName(const CString& /*strName*/, int /*bRefresh*/) override { return FALSE; }
    ForeignActions GetActionUpdate() override { return FA_NO_ACTION; }
    ForeignActions GetActionDelete() override { return FA_NO_ACTION; }
    int SetActionUpdate(ForeignActions /*nAction*/, int /*bRefresh*/) override { return FALSE; }
    int SetActionDelete(ForeignActions /*nAction*/, int /*bRefresh*/) override { return FALSE; }
    int GetFieldCount() override { return static_cast<int>(m_key.columns.size()); }
    CZxForeignKeyFieldInfo* GetForeignKeyFieldInfo(int /*nIndex*/) override { return nullptr; }
    CZxForeignKeyInfo* GetForeignKeyInfo() override { return nullptr; }
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CFakeTableHandle& m_table;
    CFakeForeignKey m_key;
};
