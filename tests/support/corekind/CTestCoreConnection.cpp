/*
 * Plays a database connection with no server behind it: part of the methods give fixed, empty or
 * null answers, and the others read or write the state shared with the test. Each access to that
 * state holds its lock, because connections may run on worker threads while the test looks on.
 */
#include "CTestCoreConnection.h"

#include <mutex>

#include "CTestCoreKind.h"
#include "CTestTableInfo.h"

// The state must not be null, as the body uses it at once.
CTestCoreConnection::CTestCoreConnection(std::shared_ptr<CTestCoreKindState> pState, const CString& strVersion)
    : m_pState(std::move(pState)), m_strVersion(strVersion)
{
    std::lock_guard lock(m_pState->lock);
    ++m_pState->nLiveConnections;
}

CTestCoreConnection::~CTestCoreConnection()
{
    // The shared pointer is a member, so the state and its mutex still exist here even if the test
    // has let go of them.
    std::lock_guard lock(m_pState->lock);
    --m_pState->nLiveConnections;
}

long CTestCoreConnection::GetRecordsCountTable(CZxTableInfo*, DBRoles, CZxFilterInfo*)
{
    return 0;
}

CString CTestCoreConnection::GetSpecialSymbols()
{
    return CString();
}

void CTestCoreConnection::SelectDB(const CString&)
{
}

void CTestCoreConnection::NewDB(const CString& strName)
{
    std::lock_guard lock(m_pState->lock);
    m_pState->createdNames.push_back(strName);
}

void CTestCoreConnection::DeleteDB(const CString&, int)
{
}

int CTestCoreConnection::ExistDB(const CString&)
{
    // The name is ignored: one flag answers for every database.
    std::lock_guard lock(m_pState->lock);
    return m_pState->bExists;
}

CZxDatabaseInfo* CTestCoreConnection::GetDatabaseInfo(int, int bOnlyTables)
{
    {
        // The inner block releases the lock before the structure is built, since that belongs to
        // this connection alone.
        std::lock_guard lock(m_pState->lock);
        m_pState->onlyTablesFlags.push_back(bOnlyTables);
    }
    // The connection owns the structure and lends out a pointer. Another call replaces it, so an
    // earlier result is valid only until then, or until the connection is destroyed.
    m_pStructure = std::make_unique<CTestDatabaseInfo>();
    auto* pTable = new CTestTableInfo();
    pTable->SetName(u"T1");
    m_pStructure->AddTable(pTable);
    return m_pStructure.get();
}

CZxDatabaseConnectionInfo* CTestCoreConnection::GetDatabaseConnectionInfo()
{
    return nullptr;
}

CString CTestCoreConnection::GetConnectionString()
{
    return CString();
}

CString CTestCoreConnection::GetDBMSVersion()
{
    return m_strVersion;
}

int CTestCoreConnection::RunSQL(const CString&)
{
    // Reports success without running or recording the statement.
    return TRUE;
}

CZxTableInfo* CTestCoreConnection::CreateHistoryStoreTableInfo()
{
    return nullptr;
}

CZxFieldInfo* CTestCoreConnection::CreateRecordStateFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CTestCoreConnection::CreateTimeMarkFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CTestCoreConnection::CreateTableNameFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CTestCoreConnection::CreatePrimaryKeySrcDataFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CTestCoreConnection::CreatePrimaryKeyDestDataFieldInfo()
{
    return nullptr;
}

CZxIndexInfo* CTestCoreConnection::CreatePrimaryKeyIndexInfo()
{
    return nullptr;
}

CZxIndexFieldInfo* CTestCoreConnection::CreateIndexFieldInfo()
{
    return nullptr;
}
