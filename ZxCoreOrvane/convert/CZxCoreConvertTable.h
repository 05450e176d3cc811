#pragma once
#include "DBTypes.h"

class CZxTableInfo;

// Rebuilds one table of a source kind as a table of a destination kind: its ID, name and source
// name, then every field, index and foreign key through their converters. The table's options,
// filter and selection are not carried; the result has its class's defaults. For the script
// destinations from the other family and from DB2 to the DB2 script, every auto-increment
// column that no index covers gets an index "Auto_Increment_Key" of its own, since a script
// identity column must be indexed. No state: all operations are static and every result
// belongs to the caller, who links it to a database.
class CZxCoreConvertTable
{
public:
    // The name of the index given to an auto-increment column that no index covers.
    static constexpr const char16_t* AUTO_INCREMENT_INDEX = u"Auto_Increment_Key";

    // A table of kind nTarget made from pTable, a full clone when it is of that kind already,
    // or null when the pair of kinds has no converter. A null table throws.
    static CZxTableInfo* Convert(CZxTableInfo* pTable, DBTypes nTarget);

    // The converters of the pairs that have one (see CZxCoreConvertRoute).
    static CZxTableInfo* ConvertMSSQLToMSSQLDump(CZxTableInfo* pTable);
    static CZxTableInfo* ConvertMSSQLAzureToMSSQL(CZxTableInfo* pTable);
    static CZxTableInfo* ConvertMSSQLToMSSQLAzure(CZxTableInfo* pTable);
    static CZxTableInfo* ConvertDB2ToMSSQL(CZxTableInfo* pTable);
    static CZxTableInfo* ConvertMSSQLToDB2(CZxTableInfo* pTable);
    static CZxTableInfo* ConvertDB2ToMSSQLDump(CZxTableInfo* pTable);
    static CZxTableInfo* ConvertMSSQLToDB2Dump(CZxTableInfo* pTable);
    static CZxTableInfo* ConvertDB2ToDB2Dump(CZxTableInfo* pTable);
};
