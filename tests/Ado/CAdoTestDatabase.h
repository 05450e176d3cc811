#pragma once
#include <ostream>
#include <vector>

#include "AdoTypes.h"
#include "CString.h"

// One database the driver tests run against, with the SQL spelling the tests need there.
// SQLite needs no server, and runs both as its driver builds a result whole and in its step
// mode, in which the backends read; PostgreSQL and DB2 are reached through the connection
// string in an environment variable and are skipped without it.
struct CAdoTestDatabase
{
    const char* pszName;
    const char* pszEnvironment;         // null: a fresh SQLite file per test
    const char16_t* pszDecimalType;     // null: no exact decimal column type
    const char16_t* pszLongTextType;
    const char16_t* pszBlobType;
    int nLongTextSqlType;               // parameter types for long values
    int nBlobSqlType;
    const char16_t* pszTeTsSchema;      // schemas for the table list; null: no schemas
    const char16_t* pszTestsSchema;
    const char* pszDriverText;          // found in every connection error of the driver
    bool bDescribesNullability;         // SQLite's driver calls every column nullable
    bool bTextHoldsNul;                 // the SQLite and PostgreSQL drivers cut a text at a NUL
    const char16_t* pszSqliteKeys = u"";  // keys after the file's in SQLite's connection string

    static std::vector<CAdoTestDatabase> All();
};

inline std::ostream& operator<<(std::ostream& os, const CAdoTestDatabase& database)
{
    return os << database.pszName;
}
