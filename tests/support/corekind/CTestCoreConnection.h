#pragma once
#include <memory>

#include "CTestDatabaseInfo.h"
#include "backend/CZxDatabaseConnection.h"

struct CTestCoreKindState;

// A connection of a test kind: answers ExistDB from the shared state, records NewDB and the
// structure reads there, and reads a structure of one table named "T1". Counts itself alive in
// the state, so that tests see it deleted.
class CTestCoreConnection : public CZxDatabaseConnection
{
public:
    CTestCoreConnection(std::shared_ptr<CTestCoreKindState> pState, const CString& strVersion = CString());
    CTestCoreConnection(const CTestCoreConnection&) = delete;
    CTestCoreConnection& operator=(const CTestCoreConnection&) = delete;
    ~CTestCoreConnection() override;

    long GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter) override;
    CString GetSpecialSymbols() override;
    void SelectDB(const CString& strName) override;
    void NewDB(const CString& strName) override;
    void DeleteDB(const CString& strName, int bCloseExistingConnections) override;
    int ExistDB(const CString& strName) override;
    CZxDatabaseInfo* GetDatabaseInfo(int nReserved, int bOnlyTables) override;
    CZxDatabaseConnectionInfo* GetDatabaseConnectionInfo() override;
    CString GetConnectionString() override;
    CString GetDBMSVersion() override;
    int RunSQL(const CString& strSQL) override;
    CZxTableInfo* CreateHistoryStoreTableInfo() override;
    CZxFieldInfo* CreateRecordStateFieldInfo() override;
    CZxFieldInfo* CreateTimeMarkFieldInfo() override;
    CZxFieldInfo* CreateTableNameFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeySrcDataFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeyDestDataFieldInfo() override;
    CZxIndexInfo* CreatePrimaryKeyIndexInfo() override;
    CZxIndexFieldInfo* CreateIndexFieldInfo() override;

private:
    std::shared_ptr<CTestCoreKindState> m_pState;
    CString m_strVersion;
    std::unique_ptr<CTestDatabaseInfo> m_pStructure;
};
