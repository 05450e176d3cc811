#pragma once
#include "CString.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

class CZxDatabaseInfo;

// The naming rules every SQL Server object shares, with their correctness codes.
class CZxMSSQLNameRules
{
public:
    // SQL Server's identifiers (sysname) hold at most 128 characters.
    static constexpr int MAX_NAME_LENGTH = 128;
    static constexpr ZxTypeErrors CODE_GARBAGE_IN_NAME = 3;
    static constexpr ZxTypeErrors CODE_NAME_TOO_LONG = 7;

    static BOOL IsTooLong(const CString& strName);
    // Whether the name holds one of the database's characters not allowed in names; FALSE
    // without a database or without such characters.
    static BOOL HasGarbageSymbol(const CString& strName, const CZxDatabaseInfo* pDatabase);
};
