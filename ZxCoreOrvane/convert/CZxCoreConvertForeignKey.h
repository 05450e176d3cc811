#pragma once
#include "DBTypes.h"

class CZxForeignKeyInfo;

// Rebuilds one foreign key of a source kind as a key of a destination kind: its identity, the
// referenced table's ID, both actions and its column pairs made from the field IDs (names are
// not carried). No state: all operations are static and every result belongs to the caller.
class CZxCoreConvertForeignKey
{
public:
    // A key of kind nTarget made from pKey, a full clone when it is of that kind already, or
    // null when the pair of kinds has no converter. A null key throws.
    static CZxForeignKeyInfo* Convert(CZxForeignKeyInfo* pKey, DBTypes nTarget);

    // The converters of the pairs that have one (see CZxCoreConvertRoute).
    static CZxForeignKeyInfo* ConvertMSSQLToMSSQLDump(CZxForeignKeyInfo* pKey);
    static CZxForeignKeyInfo* ConvertMSSQLAzureToMSSQL(CZxForeignKeyInfo* pKey);
    static CZxForeignKeyInfo* ConvertMSSQLToMSSQLAzure(CZxForeignKeyInfo* pKey);
    static CZxForeignKeyInfo* ConvertDB2ToMSSQL(CZxForeignKeyInfo* pKey);
    static CZxForeignKeyInfo* ConvertMSSQLToDB2(CZxForeignKeyInfo* pKey);
    static CZxForeignKeyInfo* ConvertDB2ToMSSQLDump(CZxForeignKeyInfo* pKey);
    static CZxForeignKeyInfo* ConvertMSSQLToDB2Dump(CZxForeignKeyInfo* pKey);
    static CZxForeignKeyInfo* ConvertDB2ToDB2Dump(CZxForeignKeyInfo* pKey);
};
