/*
 * Builds the general script connection on the shared SQL Server dialect object and adds nothing
 * else.
 */
#include "CZxMSSQLDumpDatabaseConnection.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpDatabaseConnection::CZxMSSQLDumpDatabaseConnection()
    : CZxDumpDatabaseConnection(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpDatabaseConnection::~CZxMSSQLDumpDatabaseConnection() = default;
