#pragma once
#include "CZxDumpDatabaseConnection.h"

// The connection of a SQL Server script: the script file and the tables written to it.
class CZxMSSQLDumpDatabaseConnection : public CZxDumpDatabaseConnection
{
public:
    CZxMSSQLDumpDatabaseConnection();
    ~CZxMSSQLDumpDatabaseConnection() override;
};
