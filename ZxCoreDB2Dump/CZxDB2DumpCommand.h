#pragma once
#include "CZxDumpCommand.h"

// The command object of a DB2 script.
class CZxDB2DumpCommand : public CZxDumpCommand
{
public:
    CZxDB2DumpCommand();
    ~CZxDB2DumpCommand() override;
};
