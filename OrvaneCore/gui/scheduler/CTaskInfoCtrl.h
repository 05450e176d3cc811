#pragma once
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CPmxDialog;
class CSchedulerManager;
class ISchedulerRunState;

// The task list of the scheduler step: one row per task of the manager's list, in its order,
// numbered from 1, with the task's name (without ".job"), status, comment and last run. A row is one entry of the
// control's state, its cells separated by tabs (a tab inside a cell becomes a blank), and the
// control's text holds the column titles the same way, so the view shows columns without
// knowing the tasks.
class CTaskInfoCtrl
{
public:
    enum Column
    {
        COLUMN_NUMBER,
        COLUMN_NAME,
        COLUMN_STATUS,
        COLUMN_COMMENT,
        COLUMN_LAST_RUN,
        COLUMN_COUNT,
    };
    static constexpr char16_t kCellSeparator = u'\t';

    CTaskInfoCtrl(CPmxDialog& owner, UINT nId);

    static std::vector<CString> SplitCells(const CString& strRow);

    // Empties the list and sets the column titles.
    void ResetColumns();
    // Rows for the manager's list as its last refresh left it, the selection kept by its row.
    void Fill(CSchedulerManager& manager, const ISchedulerRunState& runState);
    // The status and last run of every row again, for tasks whose list has not changed;
    // FALSE when the list differs from the rows (the caller fills it again).
    BOOL RefreshStatus(CSchedulerManager& manager, const ISchedulerRunState& runState);

    int GetRowCount() const;
    CString GetCell(int nRow, int nColumn) const;
    // -1 when no row is selected.
    int GetSelectedRow() const;

    // "2025-06-02 10:31, exit code 0" from the run state; the start alone while a run lasts or
    // when its end was not seen; empty before the first run.
    static CString LastRunText(const ISchedulerRunState& runState, const CString& strId);

private:
    static CString MakeRow(const std::vector<CString>& cells);

    CPmxDialog& m_owner;
    UINT m_nId;
};
