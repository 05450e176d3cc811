#pragma once
#include "CString.h"
#include "DBTypes.h"

class CZxDatabaseConnection;
class CZxDatabaseInfo;
class CZxFilterInfo;
class CZxRecordset;
class CZxTable;
class CZxTableInfo;

// What the row copy asks of the operation that runs it: the run's settings, the backend objects
// of a worker slot, and the run's counters, stop request and output. Workers call it at once
// from distinct slots, so every operation is safe for that.
class IZxCoreRowCopyHost
{
public:
    virtual ~IZxCoreRowCopyHost() = default;

    // The run's converted structure of the destination kind; only read while workers run.
    virtual CZxDatabaseInfo* GetTargetStructure() = 0;
    // The source structure's table that pTable was converted from, or null.
    virtual CZxTableInfo* FindTableInfoSrc(CZxTableInfo* pTable) = 0;
    virtual DBTypes GetDBTypeSrc() = 0;
    virtual DBTypes GetDBTypeDst() = 0;
    // The slot's own connections and cached backend tables (null after a reported failure).
    virtual CZxDatabaseConnection* GetConnectionSrc(int nSlot) = 0;
    virtual CZxDatabaseConnection* GetConnectionDst(int nSlot) = 0;
    virtual CZxTable* GetTableSrc(CZxTableInfo* pTable, int nSlot) = 0;
    virtual CZxTable* GetTableDst(CZxTableInfo* pTable, int nSlot) = 0;
    // The slot's cached destination recordset, made for pTable on first use.
    virtual CZxRecordset* GetRecordsetDst(CZxTable* pTable, DBTypes nDBType, int nSlot, CZxFilterInfo* pFilter) = 0;
    // Frees the slot's cached destination recordset (and only that slot's).
    virtual void FreeRecordsetDst(int nSlot) = 0;

    virtual int GetStopRequest() = 0;
    // Run totals of rows the destination accepted.
    virtual void AddCountInsertedDst(int nCount) = 0;
    virtual void AddCountUpdatedDst(int nCount) = 0;
    virtual void AddCountDeletedDst(int nCount) = 0;
    // The error and log outputs of the run, each call under the output lock.
    virtual void WriteError(const CString& strText) = 0;
    virtual void WriteMessage(const CString& strText) = 0;
    // Ends the whole run as a failure (its output cannot be written): the first call writes the
    // error, later ones nothing, and GetStopRequest is set from then on.
    virtual void FailRun(const CString& strError) = 0;
    virtual void SetProgressOperationRange(int nLow, int nHigh) = 0;
    virtual void SetProgressOperation(int nPercent) = 0;
    // Advances the operation percentage by one step.
    virtual void SetProgressOperation() = 0;
    // The run's start time as it appears in file names.
    virtual CString GetRunTimestamp() = 0;
};
