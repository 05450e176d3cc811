#pragma once
#include "CString.h"

// The fixed translation of a column type between the SQL Server and the DB2 families, one
// table per destination. The type name is first given its canonical spelling by its own
// product's type table (INTEGER is INT in SQL Server, INT is INTEGER in DB2), so that every
// spelling of one type becomes the same destination type; it is then upper-cased and matched
// exactly; a name no table lists passes through upper-cased. These tables are the converters' own and independent of
// the editable type maps (CZxCoreFieldTypeMapping).
class CZxCoreConvertFieldType
{
public:
    // The destination a table translates for.
    enum Table : int
    {
        TO_DB2 = 0,         // live DB2 from SQL Server
        TO_DB2_DUMP = 1,    // DB2 script from SQL Server
        TO_MSSQL = 2,       // live SQL Server from DB2
        TO_MSSQL_DUMP = 3   // SQL Server script from DB2
    };

    // A translated column type: name, length (precision of a number) and scale.
    struct CType
    {
        CString strType;
        int nLength;
        int nScale;
    };

    // The type of a column with that source type, length and scale in the table's destination.
    // Live DB2 holds no decimal precision above 31 and no scale above the precision; the other
    // lengths pass unchanged unless a type stands for a fixed one (BIT is SMALLINT(1), a GUID
    // is VARCHAR(38), ...).
    static CType Translate(Table nTable, const CString& strType, int nLength, int nScale);
    // The source type's canonical spelling in the product the table translates from.
    static CString CanonicalSourceType(Table nTable, const CString& strType);
    // Whether the table's destination is of the DB2 family.
    static bool IsToDB2(Table nTable) { return nTable == TO_DB2 || nTable == TO_DB2_DUMP; }
    // Whether the table's destination is a live database rather than a script.
    static bool IsToLive(Table nTable) { return nTable == TO_DB2 || nTable == TO_MSSQL; }
};
