#pragma once
#include "backend/CZxForeignKey.h"

class CZxDumpDatabaseConnection;
class CZxDumpForeignKeyInfo;
class CZxDumpTable;

// One foreign key of a script table. A change drops the key from the script and adds it again
// as changed; the object then stands for the new key.
class CZxDumpForeignKey : public CZxForeignKey
{
public:
    CZxDumpForeignKey();
    CZxDumpForeignKey(const CZxDumpForeignKey&) = delete;
    CZxDumpForeignKey& operator=(const CZxDumpForeignKey&) = delete;
    ~CZxDumpForeignKey() override;

    void Create(CZxDumpTable* pTable, int nIndex);
    void Create(CZxDumpTable* pTable, const CString& strName);
    // Forgets the key, whose description is about to be deleted.
    void Detach();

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
    CZxDumpForeignKeyInfo& RequireInfo() const;
    template <class FChange>
    int Change(FChange fChange, int bRefresh);

    CZxDumpDatabaseConnection* m_pConnection = nullptr;
    CZxDumpTable* m_pTable = nullptr;
    CZxDumpForeignKeyInfo* m_pInfo = nullptr;
    int m_nIndex = -1;
};
