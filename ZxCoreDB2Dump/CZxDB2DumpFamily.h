/*
 * Describes the DB2 script library at compile time: its constants, its message module and the
 * names of its classes. CZxDumpFamilyDialect takes the struct as its template argument, so shared
 * code can reach the DB2 classes through the aliases without naming them.
 */
#pragma once
#include "CZxDB2ViewDialect.h"
#include "DBTypes.h"
#include "ZxDB2Dump.h"

// Declarations are enough for the aliases below; code that creates, deletes or looks into one of
// these classes must include that class's own header.
class CZxDB2DumpDatabaseConnection;
class CZxDB2DumpDatabaseConnectionInfo;
class CZxDB2DumpDatabaseInfo;
class CZxDB2DumpException;
class CZxDB2DumpField;
class CZxDB2DumpFieldInfo;
class CZxDB2DumpForeignKey;
class CZxDB2DumpForeignKeyFieldInfo;
class CZxDB2DumpForeignKeyInfo;
class CZxDB2DumpIndex;
class CZxDB2DumpIndexFieldInfo;
class CZxDB2DumpIndexInfo;
class CZxDB2DumpTable;
class CZxDB2DumpTableInfo;
class CZxDB2DumpTableSet;

// The family of the DB2 script library, and the names of its classes.
struct CZxDB2DumpFamily
{
    static constexpr DBTypes DB_TYPE = DB_DB2_DUMP;
    static constexpr const char16_t* SECTION_NAME = u"DB2Dump";
    static constexpr const char16_t* LIVE_SECTION_NAME = u"DB2";
    static constexpr const char16_t* SERVER_VERSION = u"DB2";
    // A function, not a constant, because the module is a local static built on the first call.
    static CZxDumpMessages& Messages() { return ZxDB2DumpMessages(); }

    // The product's view rules, which its live backend shares.
    using ViewDialect = CZxDB2ViewDialect;
    using Exception = CZxDB2DumpException;
    using DatabaseConnection = CZxDB2DumpDatabaseConnection;
    using DatabaseConnectionInfo = CZxDB2DumpDatabaseConnectionInfo;
    using DatabaseInfo = CZxDB2DumpDatabaseInfo;
    using TableSet = CZxDB2DumpTableSet;
    using Table = CZxDB2DumpTable;
    using TableInfo = CZxDB2DumpTableInfo;
    using Field = CZxDB2DumpField;
    using FieldInfo = CZxDB2DumpFieldInfo;
    using Index = CZxDB2DumpIndex;
    using IndexInfo = CZxDB2DumpIndexInfo;
    using IndexFieldInfo = CZxDB2DumpIndexFieldInfo;
    using ForeignKey = CZxDB2DumpForeignKey;
    using ForeignKeyInfo = CZxDB2DumpForeignKeyInfo;
    using ForeignKeyFieldInfo = CZxDB2DumpForeignKeyFieldInfo;
};
