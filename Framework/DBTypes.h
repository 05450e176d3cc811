#pragma once
// The small shared vocabulary of codes that crosses every library: database kinds, value kinds,
// correctness codes, referential actions, operation sides and results. The enumerations have a
// fixed int base so that any stored code round-trips, known or not.

// Kind of a database or script destination. Only MS SQL, MS SQL script, DB2, DB2 script and
// MS SQL Azure are served; the other codes are kept so that saved sessions keep their meaning.
enum DBTypes : int
{
    DB_UNKNOWN = 0,
    DB_MYSQL = 1,
    DB_ACCESS = 2,
    DB_MYSQL_DUMP = 3,
    DB_MYSQL_PHP = 4,
    DB_POSTGRESQL = 5,
    DB_POSTGRESQL_DUMP = 6,
    DB_POSTGRESQL_PHP = 7,
    DB_MSSQL = 8,
    DB_MSSQL_DUMP = 9,
    DB_FOXPRO = 10,
    DB_FOXPRO_DUMP = 11,
    DB_EXCEL = 12,
    DB_SQLITE = 13,
    DB_FIREBIRD = 14,
    DB_FIREBIRD_DUMP = 15,
    DB_ORACLE = 16,
    DB_ORACLE_DUMP = 17,
    DB_DB2 = 18,
    DB_DB2_DUMP = 19,
    DB_MSSQL_AZURE = 20,
    DB_INTERBASE = 21,
    DB_MSSQL_ODBC = 23
};

// Value kind of a field or of a typed value.
enum DataTypes : int
{
    DT_BINARY = 1,
    DT_TEXT = 2,
    DT_NUMBER = 3,
    DT_BOOLEAN = 4,
    DT_DATETIME = 5
};

// Correctness code of a metadata object: 0 correct, 1 to 100 errors, above 100 warnings.
// The backends produce the codes themselves, so they stay plain ints.
using ZxTypeErrors = int;
constexpr ZxTypeErrors ZX_CORRECT = 0;
constexpr ZxTypeErrors ZX_LAST_ERROR_CODE = 100;

// Referential action of a foreign key.
enum ForeignActions : int
{
    FA_NO_ACTION = 0,
    FA_RESTRICT = 1,
    FA_CASCADE = 2,
    FA_SET_NULL = 3,
    FA_SET_DEFAULT = 4
};

// Side of an operation.
enum DBRoles : int
{
    DBR_SOURCE = 1,
    DBR_DESTINATION = 2
};

// Result of an engine operation.
enum OperationResult : int
{
    OR_SUCCESS = 0,
    OR_FAILURE = 1,
    OR_FINISHED_WITH_ERRORS = 2,
    OR_STOPPED = 3
};
