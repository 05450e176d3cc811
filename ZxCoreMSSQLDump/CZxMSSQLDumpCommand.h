#pragma once
#include "CZxDumpCommand.h"

// The command object of a SQL Server script.
class CZxMSSQLDumpCommand : public CZxDumpCommand
{
public:
    CZxMSSQLDumpCommand();
    ~CZxMSSQLDumpCommand() override;
};
