/*
 * Sets up the general script command with the shared DB2 dialect.
 */
#include "CZxDB2DumpCommand.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpCommand::CZxDB2DumpCommand()
    : CZxDumpCommand(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpCommand::~CZxDB2DumpCommand() = default;
