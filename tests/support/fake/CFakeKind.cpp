/*
 * Builds the objects of the fake database kind. Description objects come from the test classes,
 * while connections, table sets, tables, fields and recordsets form a chain in which each is built
 * on its parent. All connections made here share the one server given at construction, so what one
 * writes the others can read. Each product is handed to the caller as a unique_ptr, and the kind
 * keeps none of them.
 */
#include "CFakeKind.h"

#include "CFakeConnection.h"
#include "CFakeConnectionInfo.h"
#include "CFakeFieldHandle.h"
#include "CFakeRecordset.h"
#include "CFakeTableHandle.h"
#include "CFakeTableSet.h"
#include "CFakeWriters.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableInfo.h"

// The server is shared, so a test can keep its own pointer to inspect the trace while the kind and
// its connections use it.
CFakeKind::CFakeKind(DBTypes nDBType, std::shared_ptr<CFakeServer> pServer, BOOL bCreatesDatabases,
                     BOOL bKeepsHistory)
    : m_nDBType(nDBType), m_pServer(std::move(pServer)), m_bCreatesDatabases(bCreatesDatabases),
      m_bKeepsHistory(bKeepsHistory)
{
}

std::unique_ptr<CZxDatabaseConnectionInfo> CFakeKind::CreateDatabaseConnectionInfo()
{
    return std::make_unique<CFakeConnectionInfo>(m_nDBType);
}

std::unique_ptr<CZxDatabaseInfo> CFakeKind::CreateDatabaseInfo()
{
    return std::make_unique<CTestDatabaseInfo>();
}

std::unique_ptr<CZxTableInfo> CFakeKind::CreateTableInfo()
{
    return std::make_unique<CTestTableInfo>();
}

std::unique_ptr<CZxQueryInfo> CFakeKind::CreateQueryInfo()
{
    return std::make_unique<CTestQueryInfo>();
}

std::unique_ptr<CZxFieldInfo> CFakeKind::CreateFieldInfo()
{
    return std::make_unique<CTestFieldInfo>();
}

std::unique_ptr<CZxIndexInfo> CFakeKind::CreateIndexInfo()
{
    return std::make_unique<CTestIndexInfo>();
}

std::unique_ptr<CZxForeignKeyInfo> CFakeKind::CreateForeignKeyInfo()
{
    return std::make_unique<CTestForeignKeyInfo>();
}

// The filter is the one test description built with the database type, besides the connection's.
std::unique_ptr<CZxFilterInfo> CFakeKind::CreateFilterInfo()
{
    return std::make_unique<CTestFilterInfo>(m_nDBType);
}

std::unique_ptr<CZxFilterItemInfo> CFakeKind::CreateFilterItemInfo()
{
    return std::make_unique<CTestFilterItemInfo>();
}

std::unique_ptr<CZxDatabaseConnection> CFakeKind::CreateDatabaseConnection(CZxDatabaseConnectionInfo& info)
{
    // Only the database name is taken from the caller's description; the type is this kind's own,
    // whatever the description says.
    CFakeConnectionInfo description(m_nDBType, info.GetDatabaseName());
    auto pConnection = std::make_unique<CFakeConnection>(m_pServer, description);
    // Passed on after construction, so the connection knows whether this kind supplies a history
    // store.
    pConnection->SetKeepsHistory(m_bKeepsHistory);
    return pConnection;
}

// The connection has to be one this kind made, as it is used as a CFakeConnection; the methods
// below expect the same of their parents.
std::unique_ptr<CZxTableSet> CFakeKind::CreateTableSet(CZxDatabaseConnection& connection)
{
    return std::make_unique<CFakeTableSet>(As<CFakeConnection>(connection));
}

std::unique_ptr<CZxTable> CFakeKind::CreateTable(const CString& strTableName, CZxTableSet& tableSet)
{
    return std::make_unique<CFakeTableHandle>(As<CFakeTableSet>(tableSet), strTableName);
}

std::unique_ptr<CZxField> CFakeKind::CreateField(const CString& strFieldName, CZxTable& table)
{
    return std::make_unique<CFakeFieldHandle>(As<CFakeTableHandle>(table), strFieldName);
}

// The flag and the extra text have no effect; the filter and the range alone decide which rows are
// read.
std::unique_ptr<CZxRecordset> CFakeKind::CreateRecordset(CZxTable& table, CZxFilterInfo* pFilter, int /*nFlag*/,
                                                         long nChunkStart, int nChunkSize, const CString& /*strExtra*/)
{
    return std::make_unique<CFakeRecordset>(As<CFakeTableHandle>(table), pFilter, nChunkStart, nChunkSize);
}

std::unique_ptr<CZxFunction> CFakeKind::CreateFunction(const CString& strText)
{
    // The whole text given becomes the function's name.
    auto pFunction = std::make_unique<CFakeFunction>();
    pFunction->SetName(strText);
    return pFunction;
}

std::unique_ptr<CZxQuery> CFakeKind::CreateQuery(CZxQueryInfo& queryInfo)
{
    return std::make_unique<CFakeQuery>(queryInfo);
}
