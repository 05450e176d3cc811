#pragma once
#include "CString.h"

class CZxDatabaseConnection;

// Runs single SQL statements on a connection.
class CZxCommand
{
public:
    virtual ~CZxCommand() = default;

    // Runs the statement; the result is the backend's (a script writer gives 0). Throws the
    // backend's exception on failure.
    virtual unsigned long ExecuteSQL(const CString& strSQL) = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
};
