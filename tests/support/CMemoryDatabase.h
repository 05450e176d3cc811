#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CMemoryTable.h"
#include "backend/CZxDatabaseConnection.h"

// The tables of one in-memory database, by name (case ignored), and a connection over them that
// counts rows as a live backend does. Nothing else of a database is there.
class CMemoryDatabase
{
public:
    std::shared_ptr<CMemoryTable> AddTable(const CString& strName, std::vector<CString> columns);
    // The table of that name, or null.
    std::shared_ptr<CMemoryTable> FindTable(const CString& strName) const;

private:
    mutable std::mutex m_lock;
    std::map<std::u16string, std::shared_ptr<CMemoryTable>> m_tables;
};

class CMemoryConnection : public CZxDatabaseConnection
{
public:
    explicit CMemoryConnection(std::shared_ptr<CMemoryDatabase> pDatabase) : m_pDatabase(std::move(pDatabase)) {}

    // Rows of the table named by the source name (source role) or the name, under the filter.
    long GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter) override;
    CString GetSpecialSymbols() override { return CString(); }
    void SelectDB(const CString&) override {}
    void NewDB(const CString&) override {}
    void DeleteDB(const CString&, int) override {}
    int ExistDB(const CString&) override { return 1; }
    CZxDatabaseInfo* GetDatabaseInfo(int, int) override { return nullptr; }
    CZxDatabaseConnectionInfo* GetDatabaseConnectionInfo() override { return nullptr; }
    CString GetConnectionString() override { return CString(); }
    CString GetDBMSVersion() override { return CString(); }
    int RunSQL(const CString&) override { return 1; }
    CZxTableInfo* CreateHistoryStoreTableInfo() override { return nullptr; }
    CZxFieldInfo* CreateRecordStateFieldInfo() override { return nullptr; }
    CZxFieldInfo* CreateTimeMarkFieldInfo() override { return nullptr; }
    CZxFieldInfo* CreateTableNameFieldInfo() override { return nullptr; }
    CZxFieldInfo* CreatePrimaryKeySrcDataFieldInfo() override { return nullptr; }
    CZxFieldInfo* CreatePrimaryKeyDestDataFieldInfo() override { return nullptr; }
    CZxIndexInfo* CreatePrimaryKeyIndexInfo() override { return nullptr; }
    CZxIndexFieldInfo* CreateIndexFieldInfo() override { return nullptr; }

private:
    std::shared_ptr<CMemoryDatabase> m_pDatabase;
};
