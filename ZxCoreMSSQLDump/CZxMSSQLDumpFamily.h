/*
 * Gathers the compile-time facts of the SQL Server script kind in one type: its type code, its
 * names, its message module and the classes that implement it. The struct holds no per-object
 * state, so code can take it as a type and reach everything through it.
 */
#pragma once
#include "CZxMSSQLViewDialect.h"
#include "DBTypes.h"
#include "ZxMSSQLDump.h"

// Forward declarations are enough for the aliases below and keep this header light. Code that
// creates, derives from or deletes one of these classes must include that class's own header.
class CZxMSSQLDumpDatabaseConnection;
class CZxMSSQLDumpDatabaseConnectionInfo;
class CZxMSSQLDumpDatabaseInfo;
class CZxMSSQLDumpException;
class CZxMSSQLDumpField;
class CZxMSSQLDumpFieldInfo;
class CZxMSSQLDumpForeignKey;
class CZxMSSQLDumpForeignKeyFieldInfo;
class CZxMSSQLDumpForeignKeyInfo;
class CZxMSSQLDumpIndex;
class CZxMSSQLDumpIndexFieldInfo;
class CZxMSSQLDumpIndexInfo;
class CZxMSSQLDumpTable;
class CZxMSSQLDumpTableInfo;
class CZxMSSQLDumpTableSet;

// The family of the SQL Server script library, and the names of its classes.
struct CZxMSSQLDumpFamily
{
    static constexpr DBTypes DB_TYPE = DB_MSSQL_DUMP;
    static constexpr const char16_t* SECTION_NAME = u"MSSQLDump";
    static constexpr const char16_t* LIVE_SECTION_NAME = u"MSSQL";
    static constexpr const char16_t* SERVER_VERSION = u"Microsoft SQL Server 2005";
    // Returns a reference to the library's single message object, the same one its exceptions are
    // built with.
    static CZxDumpMessages& Messages() { return ZxMSSQLDumpMessages(); }

    // The product's view rules, which its live backend shares.
    using ViewDialect = CZxMSSQLViewDialect;
    using Exception = CZxMSSQLDumpException;
    using DatabaseConnection = CZxMSSQLDumpDatabaseConnection;
    using DatabaseConnectionInfo = CZxMSSQLDumpDatabaseConnectionInfo;
    using DatabaseInfo = CZxMSSQLDumpDatabaseInfo;
    using TableSet = CZxMSSQLDumpTableSet;
    using Table = CZxMSSQLDumpTable;
    using TableInfo = CZxMSSQLDumpTableInfo;
    using Field = CZxMSSQLDumpField;
    using FieldInfo = CZxMSSQLDumpFieldInfo;
    using Index = CZxMSSQLDumpIndex;
    using IndexInfo = CZxMSSQLDumpIndexInfo;
    using IndexFieldInfo = CZxMSSQLDumpIndexFieldInfo;
    using ForeignKey = CZxMSSQLDumpForeignKey;
    using ForeignKeyInfo = CZxMSSQLDumpForeignKeyInfo;
    using ForeignKeyFieldInfo = CZxMSSQLDumpForeignKeyFieldInfo;
};
