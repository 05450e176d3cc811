/*
 * Binds the general script command to the shared SQL Server dialect object.
 */
#include "CZxMSSQLDumpCommand.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpCommand::CZxMSSQLDumpCommand()
    : CZxDumpCommand(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpCommand::~CZxMSSQLDumpCommand() = default;
