#pragma once
#include <memory>

#include "CFakeConnectionInfo.h"
#include "CFakeDatabase.h"
#include "backend/CZxDatabaseConnection.h"

class CTestDatabaseInfo;

// A connection of the fake kind to one database of the in-memory server (or, with an empty
// database name, to the server itself, for the database step). Counts itself alive on the server.
class CFakeConnection : public CZxDatabaseConnection
{
public:
    CFakeConnection(std::shared_ptr<CFakeServer> pServer, const CFakeConnectionInfo& info);
    CFakeConnection(const CFakeConnection&) = delete;
    CFakeConnection& operator=(const CFakeConnection&) = delete;
    ~CFakeConnection() override;

    CFakeServer& GetServer() { return *m_pServer; }
    const CString& GetName() const { return m_strName; }
    // The connection's database; throws when the connection is to the server only.
    CFakeDatabase& GetDatabase();

    long GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter) override;
    CString GetSpecialSymbols() override { return CString(); }
    void SelectDB(const CString& strName) override;
    void NewDB(const CString& strName) override;
    void DeleteDB(const CString& strName, int bCloseExistingConnections) override;
    int ExistDB(const CString& strName) override;
    CZxDatabaseInfo* GetDatabaseInfo(int nReserved, int bOnlyTables) override;
    CZxDatabaseConnectionInfo* GetDatabaseConnectionInfo() override { return &m_info; }
    CString GetConnectionString() override { return u"fake:" + m_strName; }
    CString GetDBMSVersion() override { return u"fake 1"; }
    int RunSQL(const CString& strSQL) override;
    // The history store's pieces, or null for all of them when the kind keeps no history.
    CZxTableInfo* CreateHistoryStoreTableInfo() override;
    CZxFieldInfo* CreateRecordStateFieldInfo() override;
    CZxFieldInfo* CreateTimeMarkFieldInfo() override;
    CZxFieldInfo* CreateTableNameFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeySrcDataFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeyDestDataFieldInfo() override;
    CZxIndexInfo* CreatePrimaryKeyIndexInfo() override;
    CZxIndexFieldInfo* CreateIndexFieldInfo() override;
    void SetKeepsHistory(BOOL bKeeps) { m_bKeepsHistory = bKeeps; }

private:
    std::shared_ptr<CFakeServer> m_pServer;
    CFakeConnectionInfo m_info;
    CString m_strName;
    std::unique_ptr<CTestDatabaseInfo> m_pStructure;
    BOOL m_bKeepsHistory = TRUE;
};
