#pragma once
// The codes that cross the Ado layer: value kinds, the ODBC SQL type codes (with the extra
// codes of IBM's DB2 driver) and the error numbers ADO gives to its own errors. The SQL type
// codes equal ODBC's, so callers never need the ODBC headers.

// Kind of a neutral value. Decimals, dates and times travel as their exact text.
enum AdoValueKind : int
{
    ADO_VALUE_INTEGER = 1,      // 64-bit signed integer (also BIT and BOOLEAN as 0/1)
    ADO_VALUE_DOUBLE = 2,       // binary floating point
    ADO_VALUE_DECIMAL = 3,      // exact decimal text with "." ("-12.50")
    ADO_VALUE_TEXT = 4,         // UTF-16 text
    ADO_VALUE_BINARY = 5,       // bytes
    ADO_VALUE_DATETIME = 6      // "YYYY-MM-DD", "HH:MM:SS" or "YYYY-MM-DD HH:MM:SS[.fffffffff]"
};

// ODBC SQL data type codes (SQL_… in sql.h and sqlext.h) and the DB2 driver's own ones.
enum AdoSqlTypes : int
{
    ADO_SQL_UNKNOWN = 0,
    ADO_SQL_CHAR = 1,
    ADO_SQL_NUMERIC = 2,
    ADO_SQL_DECIMAL = 3,
    ADO_SQL_INTEGER = 4,
    ADO_SQL_SMALLINT = 5,
    ADO_SQL_FLOAT = 6,
    ADO_SQL_REAL = 7,
    ADO_SQL_DOUBLE = 8,
    ADO_SQL_DATE = 9,               // ODBC 2 codes, still reported by some drivers
    ADO_SQL_TIME = 10,
    ADO_SQL_TIMESTAMP = 11,
    ADO_SQL_VARCHAR = 12,
    ADO_SQL_BOOLEAN = 16,           // DB2 11.1 and later
    ADO_SQL_TYPE_DATE = 91,
    ADO_SQL_TYPE_TIME = 92,
    ADO_SQL_TYPE_TIMESTAMP = 93,
    ADO_SQL_LONGVARCHAR = -1,
    ADO_SQL_BINARY = -2,
    ADO_SQL_VARBINARY = -3,
    ADO_SQL_LONGVARBINARY = -4,
    ADO_SQL_BIGINT = -5,
    ADO_SQL_TINYINT = -6,
    ADO_SQL_BIT = -7,
    ADO_SQL_WCHAR = -8,
    ADO_SQL_WVARCHAR = -9,
    ADO_SQL_WLONGVARCHAR = -10,
    ADO_SQL_GUID = -11,
    ADO_SQL_GRAPHIC = -95,          // DB2
    ADO_SQL_VARGRAPHIC = -96,       // DB2
    ADO_SQL_LONGVARGRAPHIC = -97,   // DB2
    ADO_SQL_BLOB = -98,             // DB2
    ADO_SQL_CLOB = -99,             // DB2
    ADO_SQL_DBCLOB = -350,          // DB2
    ADO_SQL_DECFLOAT = -360,        // DB2
    ADO_SQL_XML = -370              // DB2
};

// The driver's catalog functions a connection runs for one table (SQLColumns, SQLPrimaryKeys,
// SQLStatistics for every index, SQLForeignKeys for the keys the table holds). Their results keep
// ODBC's column names and order.
enum AdoCatalog : int
{
    ADO_CATALOG_COLUMNS = 1,
    ADO_CATALOG_PRIMARY_KEYS = 2,
    ADO_CATALOG_STATISTICS = 3,
    ADO_CATALOG_FOREIGN_KEYS = 4
};

// What a connection tells of its driver and server (SQLGetInfo codes).
enum AdoInfo : int
{
    ADO_INFO_DBMS_NAME = 17,            // "Microsoft SQL Server", "PostgreSQL", "SQLite"
    ADO_INFO_DBMS_VERSION = 18,         // the server's product version ("15.00.2000")
    ADO_INFO_IDENTIFIER_QUOTE = 29,     // the character that delimits names; " " when none
    ADO_INFO_SCHEMA_USAGE = 91          // where schemas may stand, as a number; "0" without schemas
};

// Numbers of the errors the layer raises itself, as ADO numbers them.
enum AdoErrors : int
{
    ADO_ERROR_NO_CURRENT_RECORD = 3021,     // BOF or EOF is true
    ADO_ERROR_ITEM_NOT_FOUND = 3265,        // no field of that name or ordinal
    ADO_ERROR_OBJECT_CLOSED = 3704          // the connection or recordset is closed
};
