#pragma once
#include "CZxDumpDatabaseConnection.h"

// The connection of a DB2 script: the script file and the tables written to it.
class CZxDB2DumpDatabaseConnection : public CZxDumpDatabaseConnection
{
public:
    CZxDB2DumpDatabaseConnection();
    ~CZxDB2DumpDatabaseConnection() override;
    // The schema of the script: the database name.
    CString GetSchemName() const { return GetSchemaName(); }
};
