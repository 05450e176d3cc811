#pragma once
#include "CString.h"
#include "CZxOdbcTarget.h"
#include "PlatformTypes.h"

class CZxMSSQLDatabaseConnectionInfo;

// The ODBC connection string of a SQL Server description, written for the family of the
// registered driver it names: Microsoft's ODBC Driver for SQL Server, FreeTDS, or any other
// driver (which gets only the generic keys Driver, Server, Port, Database, UID and PWD). For
// Microsoft's driver and FreeTDS every value is put in braces with its closing braces doubled,
// so no value can end its item. Some other drivers (SQLite's) take braces as part of a value,
// so the generic keys get braces only where a value needs them (";", braces, "=" or blanks at
// either end); no value can end its item either way. SQLite's driver also gets its step mode and
// PostgreSQL's its cursor mode, so that a table is read row by row, or a page at a time, rather
// than built whole in memory. SQLite's driver takes a connection string without a database as
// the name of a file to make, and makes any file it is given that is missing: it gets its
// in-memory database for a description without one and is told never to create a file, so that
// no test nor check leaves a file behind. The result holds the password: it is never logged nor
// put into a message.
class CZxMSSQLConnectionString
{
public:
    enum DriverFamily : int
    {
        FAMILY_MICROSOFT = 1,
        FAMILY_FREETDS = 2,
        FAMILY_GENERIC = 3
    };

    // The family by the driver's registered name ("ODBC Driver 18 for SQL Server", "FreeTDS").
    static DriverFamily GetFamily(const CString& strDriver);
    static CString Build(const CZxMSSQLDatabaseConnectionInfo& info, const CString& strDriver);
    // What the string built for the same description and driver reaches, to be told when it fails.
    static CZxOdbcTarget Target(const CZxMSSQLDatabaseConnectionInfo& info, const CString& strDriver);
    // {value} with every "}" doubled.
    static CString BraceValue(const CString& strValue);
    // Whether a value must go in braces to stay one value.
    static BOOL NeedsBraces(const CString& strValue);
    // The file a driver of the generic family opens for the Database value, empty when the value
    // names none. SQLite's driver (its registered name holds "sqlite") takes every value but
    // ":memory:" as a file; for any other driver only a value holding a "/" is a path, since a
    // server's database name ("sales", or "shop.db" on PostgreSQL) is no file. A "file:" URI
    // gives its path without the query. Microsoft's driver and FreeTDS open no file.
    static CString GetDatabaseFile(const CString& strDriver, const CString& strDatabase);
    // SQLite's driver, by its registered name ("SQLite3") or its library's.
    static BOOL IsSqliteDriver(const CString& strDriver);

private:
    // PostgreSQL's driver (psqlODBC), by its registered name ("PostgreSQL Unicode") or its
    // library's ("psqlodbcw.so").
    static BOOL IsPostgresDriver(const CString& strDriver);
    // The Database value the string carries: the description's, or SQLite's in-memory database
    // when it names none.
    static CString ConnectDatabase(const CZxMSSQLDatabaseConnectionInfo& info, const CString& strDriver);
    static void Append(CString& strText, DriverFamily nFamily, const char16_t* pszKey, const CString& strValue);
    static void AppendLogin(CString& strText, const CZxMSSQLDatabaseConnectionInfo& info, DriverFamily nFamily);
};
