/*
 * Makes test connections and name lists as the shared state dictates, recording each attempt to
 * connect, failed ones included.
 */
#include "CTestCoreKind.h"

#include "CTestCoreConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxFrameworkException.h"

CTestCoreKind::CTestCoreKind(DBTypes nDBType, std::shared_ptr<CTestCoreKindState> pState)
    : m_nDBType(nDBType), m_pState(std::move(pState))
{
}

std::unique_ptr<CZxDatabaseConnection> CTestCoreKind::CreateDatabaseConnection(CZxDatabaseConnectionInfo& info)
{
    // Made before the failure, as a backend object whose Create throws.
    auto pConnection = std::make_unique<CTestCoreConnection>(m_pState);
    // Taken only after the connection exists, because its constructor locks the same non-recursive
    // mutex. On a throw the guard is released first and the connection destroyed after it, so its
    // destructor can lock again.
    std::lock_guard lock(m_pState->lock);
    m_pState->connectedNames.push_back(info.GetDatabaseName());
    if (m_pState->nFailNumber)
        throw CZxFrameworkException(*m_pState->nFailNumber, m_pState->strFailMessage);
    return pConnection;
}

void CTestCoreKind::GetDatabaseList(CZxDatabaseConnectionInfo& info, CStringList& lstNames)
{
    // The connection is dropped within this statement, before the lock below; the call still
    // records the name and throws a configured failure.
    CreateDatabaseConnection(info);
    std::lock_guard lock(m_pState->lock);
    for (const CString& strName : m_pState->names)
        lstNames.AddTail(strName);
}

void CTestCoreKind::GetSchemaList(CZxDatabaseConnectionInfo& info, CStringList& lstNames)
{
    GetDatabaseList(info, lstNames);
}
