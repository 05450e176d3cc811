#include <gtest/gtest.h>

#include <string>

#include "AdoTypes.h"
#include "CZxMSSQLColumnType.h"
#include "CZxMSSQLTypes.h"

// The type of a column read from the catalog rows real drivers give: SQL Server's own (Microsoft's
// driver and FreeTDS, which report (MAX) types differently), SQLite's driver (each row as it
// reports the declared type) and PostgreSQL's Unicode driver.
namespace
{
struct CTypeCase
{
    const char16_t* pszTypeName;   // TYPE_NAME
    int nOdbcType;                 // DATA_TYPE
    long nSize;                    // COLUMN_SIZE
    long nDigits;                  // DECIMAL_DIGITS
    const char* pszWritten;        // the column's type as SQL Server would make it
};

std::string Written(const CZxMSSQLColumnType& type)
{
    return CZxMSSQLTypes::BuildTypeString(type.GetType(), type.GetLength(), 0, type.GetScale(), FALSE).ToUtf8();
}

void ExpectTypes(BOOL bSqlServer, std::initializer_list<CTypeCase> cases)
{
    for (const CTypeCase& row : cases)
    {
        SCOPED_TRACE(CString(row.pszTypeName).ToUtf8() + " " + std::to_string(row.nOdbcType) + " size " +
                     std::to_string(row.nSize));
        const CZxMSSQLColumnType type =
            CZxMSSQLColumnType::Read({row.pszTypeName, row.nOdbcType, row.nSize, row.nDigits}, bSqlServer);
        EXPECT_EQ(Written(type), row.pszWritten);
    }
}

TEST(CZxMSSQLColumnTypeTest, SqlServerMaxTypesAreReadAsMaxWhateverSizeTheDriverGives)
{
    ExpectTypes(TRUE, {
                          // Microsoft's driver gives the (MAX) types a size of 0.
                          {u"nvarchar", ADO_SQL_WVARCHAR, 0, 0, "nvarchar(MAX)"},
                          {u"varchar", ADO_SQL_VARCHAR, 0, 0, "varchar(MAX)"},
                          {u"varbinary", ADO_SQL_VARBINARY, 0, 0, "varbinary(MAX)"},
                          // FreeTDS gives them as long types of 2^30 characters or 2^31 bytes.
                          {u"nvarchar", ADO_SQL_WLONGVARCHAR, 1073741823, 0, "nvarchar(MAX)"},
                          {u"varchar", ADO_SQL_LONGVARCHAR, 2147483647, 0, "varchar(MAX)"},
                          {u"varbinary", ADO_SQL_LONGVARBINARY, 2147483647, 0, "varbinary(MAX)"},
                          // Bounded ones stay bounded.
                          {u"nvarchar", ADO_SQL_WVARCHAR, 4000, 0, "nvarchar(4000)"},
                          {u"varchar", ADO_SQL_VARCHAR, 200, 0, "varchar(200)"},
                          {u"varbinary", ADO_SQL_VARBINARY, 8000, 0, "varbinary(8000)"},
                          {u"char", ADO_SQL_CHAR, 10, 0, "char(10)"},
                          {u"nchar", ADO_SQL_WCHAR, 5, 0, "nchar(5)"},
                          {u"binary", ADO_SQL_BINARY, 16, 0, "binary(16)"},
                          // SQL Server's own names are its types.
                          {u"real", ADO_SQL_REAL, 24, 0, "real"},
                          {u"int identity", ADO_SQL_INTEGER, 10, 0, "int"},
                          {u"decimal", ADO_SQL_DECIMAL, 19, 4, "decimal(19,4)"},
                          {u"ntext", ADO_SQL_WLONGVARCHAR, 1073741823, 0, "ntext"},
                      });
}

// Each declared type as SQLite's driver reports it (seen through unixODBC), and the type that
// holds every value SQLite keeps under it.
TEST(CZxMSSQLColumnTypeTest, SqliteDeclarationsTakeTheTypeTheDriverReports)
{
    ExpectTypes(FALSE, {
                           {u"INT", ADO_SQL_INTEGER, 9, 10, "int"},
                           {u"INTEGER", ADO_SQL_INTEGER, 9, 10, "int"},
                           {u"BIGINT", ADO_SQL_BIGINT, 19, 10, "bigint"},
                           {u"TEXT", ADO_SQL_LONGVARCHAR, 0, 10, "nvarchar(MAX)"},
                           {u"VARCHAR(20)", ADO_SQL_VARCHAR, 20, 10, "varchar(20)"},
                           {u"NVARCHAR(30)", ADO_SQL_VARCHAR, 30, 10, "nvarchar(30)"},
                           {u"NVARCHAR(5000)", ADO_SQL_LONGVARCHAR, 5000, 10, "nvarchar(MAX)"},
                           {u"VARCHAR(100000)", ADO_SQL_LONGVARCHAR, 100000, 10, "nvarchar(MAX)"},
                           // 8 bytes in SQLite, 4 as SQL Server's REAL.
                           {u"REAL", ADO_SQL_DOUBLE, 53, 10, "float"},
                           {u"DOUBLE", ADO_SQL_DOUBLE, 53, 10, "float"},
                           {u"FLOAT", ADO_SQL_DOUBLE, 53, 10, "float"},
                           // The driver reports the scale as the size; the declaration has both.
                           {u"NUMERIC(10,2)", ADO_SQL_DOUBLE, 2, 10, "numeric(10,2)"},
                           {u"DECIMAL(5)", ADO_SQL_VARCHAR, 5, 10, "decimal(5,0)"},
                           // Without a precision the numbers are SQLite's doubles, 1e300 among them.
                           {u"NUMERIC", ADO_SQL_DOUBLE, 53, 10, "float"},
                           {u"DATETIME", ADO_SQL_TYPE_TIMESTAMP, 3, 10, "datetime2"},
                           {u"TIMESTAMP", ADO_SQL_TYPE_TIMESTAMP, 3, 10, "datetime2"},
                           {u"DATE", ADO_SQL_TYPE_DATE, 0, 10, "date"},
                           {u"BOOLEAN", ADO_SQL_BIT, 1, 10, "bit"},
                           // A binary of no size holds any length; a fixed type pads and cuts.
                           {u"BLOB", ADO_SQL_BINARY, 0, 10, "varbinary(MAX)"},
                           {u"VARBINARY(10)", ADO_SQL_VARBINARY, 10, 10, "varbinary(10)"},
                           {u"BINARY(4)", ADO_SQL_VARCHAR, 4, 10, "varbinary(4)"},
                           {u"IMAGE", ADO_SQL_VARCHAR, 0, 10, "varbinary(MAX)"},
                           {u"CHAR(5)", ADO_SQL_VARCHAR, 5, 10, "varchar(5)"},
                           {u"NCHAR(4)", ADO_SQL_VARCHAR, 4, 10, "nvarchar(4)"},
                           {u"CHAR", ADO_SQL_VARCHAR, 0, 10, "nvarchar(MAX)"},
                           {u"NTEXT", ADO_SQL_VARCHAR, 0, 10, "nvarchar(MAX)"},
                           {u"CLOB", ADO_SQL_VARCHAR, 0, 10, "nvarchar(MAX)"},
                           {u"", ADO_SQL_VARCHAR, 0, 10, "nvarchar(MAX)"},
                       });
}

TEST(CZxMSSQLColumnTypeTest, OtherDriversTypesFollowTheirOdbcTypeAndSize)
{
    ExpectTypes(FALSE, {
                           // PostgreSQL's Unicode driver; its booleans come as texts.
                           {u"bool", ADO_SQL_VARCHAR, 5, 0, "bit"},
                           {u"int4", ADO_SQL_INTEGER, 10, 0, "int"},
                           {u"int8", ADO_SQL_BIGINT, 19, 0, "bigint"},
                           {u"float4", ADO_SQL_REAL, 7, 0, "real"},
                           {u"float8", ADO_SQL_FLOAT, 17, 0, "float"},
                           {u"numeric", ADO_SQL_NUMERIC, 18, 6, "numeric(18,6)"},
                           {u"varchar", ADO_SQL_WVARCHAR, 10, 0, "nvarchar(10)"},
                           {u"bpchar", ADO_SQL_WCHAR, 3, 0, "nchar(3)"},
                           {u"text", ADO_SQL_WLONGVARCHAR, 8190, 0, "nvarchar(MAX)"},
                           {u"timestamp", ADO_SQL_TYPE_TIMESTAMP, 26, 6, "datetime2"},
                           // A fixed type of no size, or one longer than SQL Server's, is variable.
                           {u"raw", ADO_SQL_BINARY, 0, 0, "varbinary(MAX)"},
                           {u"raw", ADO_SQL_BINARY, 16, 0, "binary(16)"},
                           {u"raw", ADO_SQL_BINARY, 9000, 0, "varbinary(MAX)"},
                           {u"character", ADO_SQL_CHAR, 0, 0, "nvarchar(MAX)"},
                           {u"graphic", ADO_SQL_WCHAR, 0, 0, "nvarchar(MAX)"},
                           {u"graphic", ADO_SQL_WCHAR, 4001, 0, "nvarchar(MAX)"},
                           // A type the table does not know is shown as text.
                           {u"interval", 110, 26, 0, "nvarchar(MAX)"},
                       });
}
} // namespace
