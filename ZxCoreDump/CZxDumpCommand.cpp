/*
 * Turns SQL text into script output through the connection set by Create, either directly as a
 * finished statement or by way of a query object that is given the same connection.
 */
#include "CZxDumpCommand.h"

#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpRecordsetQuery.h"

CZxDumpCommand::CZxDumpCommand(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpCommand::~CZxDumpCommand() = default;

void CZxDumpCommand::Create(CZxDumpDatabaseConnection* pConnection)
{
    m_pConnection = pConnection;
}

unsigned long CZxDumpCommand::ExecuteSQL(const CString& strSQL)
{
    // WriteQuery ends any open table rows first, so the statement lands behind the rows this
    // connection has gathered.
    RequireConnection().WriteQuery(m_rDialect.EndStatement(strSQL));
    return 0;
}

void CZxDumpCommand::ExecuteSQL(const CString& strSQL, CZxDumpRecordsetQuery* pQuery, int nReserved)
{
    if (pQuery == nullptr)
        m_rDialect.ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    pQuery->Create(&RequireConnection(), strSQL, nReserved);
}

CZxDatabaseConnection* CZxDumpCommand::GetDatabaseConnection()
{
    return m_pConnection;
}

CZxDumpDatabaseConnection& CZxDumpCommand::RequireConnection() const
{
    if (m_pConnection == nullptr)
        m_rDialect.ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    return *m_pConnection;
}
