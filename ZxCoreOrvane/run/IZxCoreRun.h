#pragma once
#include <cstdint>

#include "CString.h"
#include "DBTypes.h"

class CZxCoreCopyReport;
class CZxCoreHistoryStore;
class CZxCoreSlotCache;
class CZxDatabaseConnection;
class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxException;
class CZxTableInfo;
class IZxCoreTableCopier;

// What the passes of a run (structure, views, tables, history, rows) and the caches under them
// ask of the operation that runs them: its report and stop request, its clones and connections,
// its caches, counters, history store and row copy. The operation driver implements it; a pass
// takes this rather than the driver, so that it stands below the driver and never calls back
// into the operation as a whole. Members marked so are called by workers at once.
class IZxCoreRun
{
public:
    virtual ~IZxCoreRun() = default;

    // --- what the run tells its caller

    virtual CZxCoreCopyReport& GetReport() = 0;
    // The report's stop request (also set once the run failed); workers ask it.
    virtual BOOL GetStopRequest() const = 0;
    // The error and log outputs, under the report's output lock; workers call them.
    virtual void WriteError(const CString& strError) = 0;
    virtual void WriteMessage(const CString& strMessage) = 0;
    // A backend failure that a step reports and goes on after: the exception's message as an
    // error, except for a destination that can take nothing more, which ends the run.
    virtual void ReportError(const CZxException& error) = 0;

    // --- what the run works on

    // The run's clone of the target (destination) structure.
    virtual CZxDatabaseInfo* GetTarget() const = 0;
    // The table of the source structure with the target table's source name, or null.
    virtual CZxTableInfo* FindTableInfoSrc(CZxTableInfo* pTable) const = 0;
    virtual CZxDatabaseConnectionInfo* GetSourceInfo() const = 0;
    virtual CZxDatabaseConnectionInfo* GetDestinationInfo() const = 0;
    virtual DBTypes GetSourceDBType() const = 0;
    virtual DBTypes GetDestinationDBType() const = 0;
    // The connection of a slot: the main one for slot 0, the slot-th extra one above; null when
    // that slot has none.
    virtual CZxDatabaseConnection* GetSourceConnection(int nSlot) const = 0;
    virtual CZxDatabaseConnection* GetDestinationConnection(int nSlot) const = 0;
    // Local time of the run's start, made safe for file names.
    virtual CString GetRunTimestamp() const = 0;

    // --- how the rows move

    // Threads of the run as resolved at its start, and whether the row work runs on worker
    // threads (with extra connections opened for them).
    virtual int GetThreadsCount() const = 0;
    virtual BOOL GetUseWorkers() const = 0;
    virtual int GetChunkTable() const = 0;
    // The row copy of this run, or null when no rows are copied.
    virtual IZxCoreTableCopier* GetRowCopier() const = 0;
    // Rows written to the destination; workers add to them.
    virtual void AddCountInsertedDst(int64_t n) = 0;
    virtual void AddCountUpdatedDst(int64_t n) = 0;
    virtual void AddCountDeletedDst(int64_t n) = 0;

    // --- what the run keeps for its passes

    // The backend objects of each worker slot.
    virtual CZxCoreSlotCache& GetCache() = 0;
    // The run's "history_store" on both sides; its tables are null until found or made.
    virtual CZxCoreHistoryStore& GetHistoryStore() = 0;
};
