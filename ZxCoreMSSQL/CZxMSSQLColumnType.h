#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// The SQL Server type of one column as SQLColumns reports it: its name (lower case), length and
// scale, and whether it is an identity column.
// On SQL Server the type name the catalog gives is the type. Through another driver the name is
// only the declaration (SQLite keeps any text as a column's type), which may mean something else
// there: SQLite's REAL is 8 bytes where SQL Server's is 4, and a BLOB has no size. There the ODBC
// type and size the driver reports decide, and the declaration only adds what the driver's type
// leaves open: a declared size, a decimal's precision, a national text, SQL Server's own date
// names, PostgreSQL's booleans (which its driver reports as texts). A text or binary without a
// size is unbounded ((MAX)); a fixed-length type is kept only where the driver reports one with
// a size SQL Server can hold, since a fixed type pads shorter values and refuses longer ones.
class CZxMSSQLColumnType
{
public:
    // One row of SQLColumns: TYPE_NAME, DATA_TYPE, COLUMN_SIZE (0 when unknown) and
    // DECIMAL_DIGITS (0 when NULL).
    struct CCatalogColumn
    {
        CString strTypeName;
        int nOdbcType = 0;
        long nSize = 0;
        long nDigits = 0;
    };

    // The type of the column; bSqlServer when the driver's server is SQL Server.
    static CZxMSSQLColumnType Read(const CCatalogColumn& column, BOOL bSqlServer);
    // The size a type name declares ("decimal(12, 2)", "nvarchar(max)" giving -1); FALSE and the
    // arguments untouched when it declares none.
    static BOOL ParseDeclaredSize(const CString& strTypeName, long& nLength, long& nScale);

    const CString& GetType() const { return m_strType; }
    // The length of a sized type, -1 for (MAX); 0 for a type without one.
    long GetLength() const { return m_nLength; }
    // The scale of a decimal or the digits of a second of a time type; 0 otherwise.
    long GetScale() const { return m_nScale; }
    // SQL Server reports an identity column's type with " identity" appended.
    BOOL IsIdentity() const { return m_bIdentity; }

private:
    // The type name the declaration and the driver's ODBC type give through another driver.
    static CString GenericType(const CString& strDeclared, BOOL bDeclaredSize, int nOdbcType);
    // Sets the length and scale of m_strType from the catalog's and the declaration's sizes,
    // and makes a fixed type the driver did not report, or one without a size it can hold,
    // the variable one.
    void SetSize(const CCatalogColumn& column, BOOL bReportedFixed);

    CString m_strType;
    long m_nLength = 0;
    long m_nScale = 0;
    BOOL m_bIdentity = FALSE;
};
