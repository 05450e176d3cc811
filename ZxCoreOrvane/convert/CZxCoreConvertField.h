#pragma once
#include "DBTypes.h"

class CZxFieldInfo;

// Rebuilds one field of a source kind as a field of a destination kind. Within the SQL Server
// family, and from DB2 to the DB2 script, every property is copied; between the SQL Server and
// the DB2 families the type name is translated by fixed tables (see CZxCoreConvertFieldType),
// and columns of a selected primary key become NOT NULL for a live destination. The object ID
// is kept, so index columns and key pairs still find the field. No state: all operations are
// static and every result belongs to the caller.
class CZxCoreConvertField
{
public:
    // A field of kind nTarget made from pField, a full clone when it is of that kind already,
    // or null when the pair of kinds has no converter. A null field throws.
    static CZxFieldInfo* Convert(CZxFieldInfo* pField, DBTypes nTarget);

    // The converters of the pairs that have one (see CZxCoreConvertRoute).
    static CZxFieldInfo* ConvertMSSQLToMSSQLDump(CZxFieldInfo* pField);
    static CZxFieldInfo* ConvertMSSQLAzureToMSSQL(CZxFieldInfo* pField);
    static CZxFieldInfo* ConvertMSSQLToMSSQLAzure(CZxFieldInfo* pField);
    static CZxFieldInfo* ConvertDB2ToDB2Dump(CZxFieldInfo* pField);
    static CZxFieldInfo* ConvertMSSQLToDB2(CZxFieldInfo* pField);
    static CZxFieldInfo* ConvertMSSQLToDB2Dump(CZxFieldInfo* pField);
    static CZxFieldInfo* ConvertDB2ToMSSQL(CZxFieldInfo* pField);
    static CZxFieldInfo* ConvertDB2ToMSSQLDump(CZxFieldInfo* pField);
};
