#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "history/CZxCoreHistorySync.h"
#include "CZxCoreStructure.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

class IZxCoreRun;
class CZxCoreDriverRowCopy;
class CZxDatabaseInfo;
class CZxTableInfo;

// The step of a run that handles every table of the target structure: orders the tables by
// their foreign keys, removes or empties destination tables, creates their structure without
// foreign keys, has the rows of each table with CopyData moved by the run's row copy, and then
// makes the foreign keys, so that no order of the tables and no cycle of keys refuses a row (a
// table that stands already keeps its keys, and its tables are filled in key order; a row its
// keys refuse is an error). Returns 0 when every step succeeded, 2 when a step of some table
// failed (the pass goes on with the other steps and tables), 3 on a stop request, after which no
// key is made. With WithTriggers on, each
// selected table with a key gets its change-capture triggers on both sides before its rows, and
// a table whose triggers were there already is synchronised from the history store.
class CZxCoreTablePass
{
public:
    explicit CZxCoreTablePass(IZxCoreRun& run);
    CZxCoreTablePass(const CZxCoreTablePass&) = delete;
    CZxCoreTablePass& operator=(const CZxCoreTablePass&) = delete;

    OperationResult CopyTablesThreadEx();

    // Reorders the database's tables in place: order 1 puts referenced tables first (creation
    // and copy order), order 0 referencing tables first (removal order). Stable: tables with no
    // relation keep their relative order, and the sort ends for every input (a cycle that the
    // key's own cycle test does not see keeps the order it has).
    static void SortTables(CZxDatabaseInfo* pDatabase, int nOrder);
    // 1 when pTable has a selected key, not part of a cycle, whose referenced table ID is pOther's.
    static int SortTablesIsRelated(CZxTableInfo* pTable, CZxTableInfo* pOther);

    // The total band of table i of n in a pass: [nLow + nOffset + nWidth*i/n, ... (i+1)/n].
    static void TableBand(int64_t nLow, int64_t nOffset, int64_t nWidth, int64_t i, int64_t n, int64_t& nBandLow,
                          int64_t& nBandHigh);

private:
    // A structure step of one table, and the steps a table takes.
    using CStep = OperationResult (CZxCoreStructure::*)(CZxTableInfo* pTable);
    using CStepsOf = std::function<std::vector<CStep>(const CZxTableInfo& table)>;

    // Each pass over the tables; 3 on a stop request, else 0 or 2.
    OperationResult DropPass();
    OperationResult StructurePass();
    OperationResult DataPass();
    OperationResult KeyPass();
    // The walk of the drop and structure passes: the target's tables in that order (see
    // SortTables), each in its band of the pass from nOffset, and on each whose structure is
    // copied the steps it takes, each after a stop check; 3 on a stop request, else 0 or 2.
    OperationResult StructureSteps(int nOrder, int64_t nOffset, const CStepsOf& stepsOf);
    // The width of the rows' band: seven tenths of the pass, four in a synchronisation.
    int64_t DataWidth() const;
    // The data pass on the run's worker threads: whole tables or chunks of each (0 or 2).
    OperationResult WorkerDataPass(CZxCoreDriverRowCopy& rows, const std::vector<CZxTableInfo*>& tables);
    void SetTableBand(int64_t nOffset, int64_t nWidth, int64_t i, int64_t n);

    // Whether the triggers of this table were created on each side during this run.
    struct CCreated
    {
        int nSrc = 0;
        int nDst = 0;
    };
    // Installs or removes the table's triggers on both sides and empties its history where it
    // cannot be trusted; 3 on a stop request, else 0 or 2.
    OperationResult TriggerStep(CZxTableInfo* pTable, CCreated& created);
    // The destination's triggers of a table whose rows came first (overwritten in a
    // synchronisation run).
    OperationResult TriggersAfterRows(CZxTableInfo* pTable);
    OperationResult CreateDestinationTriggers(CZxTableInfo* pTable, int& nCreated);
    // The row operation of one table in the one-thread mode.
    OperationResult RowStep(CZxTableInfo* pTable, const CCreated& created);
    bool TakesTriggers(CZxTableInfo* pTable) const;

    IZxCoreRun& m_run;
    CZxCoreStructure m_structure;
    CZxCoreHistorySync m_history;
    int64_t m_nLow = 0;
    int64_t m_nSpan = 0;
    // Read once at the start of the pass.
    int m_bCleanHistory = 0;
    int m_bBulkInsert = 0;
    // 1 while the current table of a synchronisation run has OverwriteTable set.
    int m_bOverwriteInSync = 0;
};
