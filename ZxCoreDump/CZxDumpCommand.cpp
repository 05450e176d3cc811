#include "CZxDumpCommand.h"

#include "CZxDumpDatabaseConnection.h"

CZxDumpCommand::CZxDumpCommand() = default;

CZxDumpCommand::~CZxDumpCommand() = default;

void CZxDumpCommand::Create(CZxDumpDatabaseConnection* pConnection)
{
    m_pConnection = pConnection;
}

unsigned long CZxDumpCommand::ExecuteSQL(const CString& strSQL)
{
    m_pConnection->WriteQuery(strSQL);
    return 0;
}

CZxDatabaseConnection* CZxDumpCommand::GetDatabaseConnection()
{
    return m_pConnection;
}
