#pragma once
#include "DBTypes.h"

class CZxDatabaseInfo;

// Rebuilds a whole structure read from a source database as a structure of the destination's
// kind, table by table through CZxCoreConvertTable; views keep their model, which every kind
// shares, and are rendered by the destination's view writer. No state: all
// operations are static and every result belongs to the caller.
class CZxCoreConvertDatabase
{
public:
    // A new model of pDestination's kind made from pSource, or null when the pair of kinds has
    // no converter. First the first table named "history_store" (case ignored) is deleted from
    // each input, in place: the synchronization's history table never travels. With equal kinds
    // the result is a full clone of pSource; otherwise it has the defaults of its class and
    // takes pDestination's garbage symbols, garbage replacement and schema name. Index columns
    // without a field ID and key pairs without a referenced field ID are then removed from the
    // result (a key left with none goes whole). Last, the keys are settled against what the
    // destination can hold (CZxCoreConvertKeys). A null argument throws.
    static CZxDatabaseInfo* Convert(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);

    // The converters of the pairs that have one: a new empty database of the destination class
    // with the converted tables and a copy of each view. DB2 to SQL Azure takes ConvertDB2ToMSSQL; the two Azure pairs
    // clone the tables, which keep their kind. pDestination is not used.
    static CZxDatabaseInfo* ConvertMSSQLToMSSQLDump(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);
    static CZxDatabaseInfo* ConvertMSSQLAzureToMSSQL(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);
    static CZxDatabaseInfo* ConvertMSSQLToMSSQLAzure(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);
    static CZxDatabaseInfo* ConvertDB2ToMSSQL(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);
    static CZxDatabaseInfo* ConvertMSSQLToDB2(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);
    static CZxDatabaseInfo* ConvertDB2ToMSSQLDump(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);
    static CZxDatabaseInfo* ConvertMSSQLToDB2Dump(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);
    static CZxDatabaseInfo* ConvertDB2ToDB2Dump(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination);

private:
    // Deletes the first table of pInfo named "history_store" (case ignored), if any.
    static void RemoveHistoryStore(CZxDatabaseInfo& info);
    // Removes index columns without a field ID and key pairs without a referenced field ID;
    // a key whose last pair goes is removed whole, an index left without columns stays.
    static void CheckDataBaseStructure(CZxDatabaseInfo* pInfo);
};
