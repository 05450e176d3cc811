/*
 * Sets up the general script connection with the one shared DB2 dialect object.
 */
#include "CZxDB2DumpDatabaseConnection.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpDatabaseConnection::CZxDB2DumpDatabaseConnection()
    : CZxDumpDatabaseConnection(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpDatabaseConnection::~CZxDB2DumpDatabaseConnection() = default;
