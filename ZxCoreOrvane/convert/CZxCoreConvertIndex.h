#pragma once
#include "DBTypes.h"

class CZxIndexInfo;

// Rebuilds one index of a source kind as an index of a destination kind. Columns are made from
// the source columns' field IDs (their names are not carried). Within the SQL Server family the
// clustered flag and each column's order, nullability and sub-part length are kept; across the
// families and from DB2 to the DB2 script only columns whose field exists in the source table
// are kept, ascending (DB2 to SQL Server keeps the order), nullable and whole. No state: all
// operations are static and every result belongs to the caller.
class CZxCoreConvertIndex
{
public:
    // An index of kind nTarget made from pIndex, a full clone when it is of that kind already,
    // or null when the pair of kinds has no converter or a cross-family index has no table.
    // A null index throws.
    static CZxIndexInfo* Convert(CZxIndexInfo* pIndex, DBTypes nTarget);

    // The converters of the pairs that have one (see CZxCoreConvertRoute).
    static CZxIndexInfo* ConvertMSSQLToMSSQLDump(CZxIndexInfo* pIndex);
    static CZxIndexInfo* ConvertMSSQLAzureToMSSQL(CZxIndexInfo* pIndex);
    static CZxIndexInfo* ConvertMSSQLToMSSQLAzure(CZxIndexInfo* pIndex);
    static CZxIndexInfo* ConvertDB2ToMSSQL(CZxIndexInfo* pIndex);
    static CZxIndexInfo* ConvertMSSQLToDB2(CZxIndexInfo* pIndex);
    static CZxIndexInfo* ConvertDB2ToMSSQLDump(CZxIndexInfo* pIndex);
    static CZxIndexInfo* ConvertMSSQLToDB2Dump(CZxIndexInfo* pIndex);
    static CZxIndexInfo* ConvertDB2ToDB2Dump(CZxIndexInfo* pIndex);
};
