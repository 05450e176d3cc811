#pragma once
#include <chrono>
#include <functional>
#include <memory>

#include "CString.h"
#include "DBTypes.h"

class IZxCoreRun;
class CZxCoreHistoryKeys;
class CZxCoreHistoryStore;
class CZxFilterInfo;
class CZxRecordset;
class CZxTable;
class CZxTableInfo;

// Replays the changes the triggers captured in "history_store": the source's history applied
// to the destination, and the destination's own changes undone from the source
// (CopyHistoryTableData), or each side's history applied to the other with the later time mark
// winning and equal marks favouring the source (CopyHistoryTableDataDual). Inserts and updates
// are replayed, deletions never. A history row is consumed only once its change has landed:
// the other side's rows for that key (including what its own triggers wrote while the change
// landed) are deleted after the write succeeded, the row itself last. Rows that fail the
// table's row filter, are gated by the table's options, lose to a later change, cannot be read
// (reported with their fields) or fail to apply stay for a later run. Runs on the run's thread,
// slot 0.
class CZxCoreHistorySync
{
public:
    explicit CZxCoreHistorySync(IZxCoreRun& run);
    ~CZxCoreHistorySync();
    CZxCoreHistorySync(const CZxCoreHistorySync&) = delete;
    CZxCoreHistorySync& operator=(const CZxCoreHistorySync&) = delete;

    // 0, 1 (a row could not be applied, or a backend failed) or 3 (stopped).
    OperationResult CopyHistoryTableData(CZxTableInfo* pTable, int nDeletePhase, int bQuiet);
    OperationResult CopyHistoryTableDataDual(CZxTableInfo* pTable, int nDeletePhase, int bQuiet);
    // The whole table copied as the row copy does, for a table whose triggers were made in this
    // run; with bOverwriteInSync 0 the destination's history rows that each insert made are
    // removed after it. Result as the row copy's, or 1 when the history could not be cleaned.
    OperationResult CopyTableDataEx(CZxTableInfo* pTable, int bOverwriteInSync);

    // Whether a time mark is later than or as late as another; a text that is no date counts
    // as the earliest time.
    static bool IsLaterOrEqual(const CString& strTime, const CString& strOther);

private:
    struct CRun;
    enum Action : int
    {
        ACTION_INSERT = 1,
        ACTION_UPDATE = 2,
        ACTION_DELETE = 3
    };

    OperationResult Run(CZxTableInfo* pTable, int nDeletePhase, int bQuiet, bool bDual);
    bool Prepare(CRun& run);
    OperationResult OneWaySourcePass(CRun& run);
    OperationResult OneWayDestinationPass(CRun& run);
    OperationResult DualPass(CRun& run, DBRoles nFrom);
    // Calls fn for each row that the filter selects in one side's store, page after page; fn
    // returns false to stop. The row's number and the count are passed for the progress.
    void Walk(CRun& run, DBRoles nSide, CZxFilterInfo& filter,
              const std::function<bool(CZxRecordset& row, long nRow, long nCount)>& fn);
    // Whether the row passes the table's own row filter on that side (always, without one).
    bool PassesTableFilter(CRun& run, DBRoles nSide, CZxFilterInfo& keyFilter);
    long CountRows(CRun& run, DBRoles nSide, CZxFilterInfo* pFilter);
    // The action a history row asks for and whether the table's options let it run.
    static Action ActionFor(int nState, bool bExists);
    bool IsAllowed(const CRun& run, Action nAction, int nDeletePhase) const;
    // Writes one row from the side that holds it to nTo: 0, 1 when the backend refused it, 2
    // when the row to copy is missing.
    OperationResult ExecuteAction(CRun& run, DBRoles nTo, Action nAction, CZxFilterInfo& srcFilter,
                                  CZxFilterInfo& dstFilter);
    void ReportBadRow(CRun& run, DBRoles nSide, CZxRecordset& row);
    long DeleteHistory(DBRoles nSide, CZxFilterInfo* pFilter);
    void WriteSummary(CRun& run, bool bDual);

    IZxCoreRun& m_run;
    CZxCoreHistoryStore& m_store;
};
