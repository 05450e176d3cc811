/*
 * Keeps a table in a plain list control by packing each row into one string. MakeRow joins the
 * cells and SplitCells takes them apart; CellText removes separators from the contents so that the
 * number of cells survives the trip. Fill builds the rows anew, while RefreshStatus rewrites cells
 * in place and refuses when the tasks no longer match the rows, which tells the caller to use
 * Fill. The rows themselves live in the owner dialog's control state, so the owner must outlive
 * this object.
 */
#include "CTaskInfoCtrl.h"

#include <ctime>
#include <string>

#include "gui/base/CPmxDialog.h"
#include "manager/CSchedulerManager.h"
#include "OrvaneMessages.h"
#include "store/ISchedulerRunState.h"

namespace
{
CString CellText(CString strText)
{
    strText.Replace(CTaskInfoCtrl::kCellSeparator, u' ');
    return strText;
}

// The name alone: the task's file and its extension are the store's business.
CString NameOf(const CSchedulerTask& task)
{
    return CSchedulerManager::ToTaskName(task.GetName());
}

CString LocalMinute(std::time_t t)
{
    std::tm local{};
    ::localtime_r(&t, &local);
    char sz[32] = {};
    std::strftime(sz, sizeof sz, "%Y-%m-%d %H:%M", &local);
    return CString::FromUtf8(sz);
}
} // namespace

CTaskInfoCtrl::CTaskInfoCtrl(CPmxDialog& owner, UINT nId) : m_owner(owner), m_nId(nId)
{
}

// The rest after the last separator is added even when empty: "1", tab, "backup", tab gives three
// cells, and an empty row gives one empty cell.
std::vector<CString> CTaskInfoCtrl::SplitCells(const CString& strRow)
{
    std::vector<CString> cells;
    int nStart = 0;
    for (int nAt = strRow.Find(kCellSeparator); nAt >= 0; nAt = strRow.Find(kCellSeparator, nStart))
    {
        cells.push_back(strRow.Mid(nStart, nAt - nStart));
        nStart = nAt + 1;
    }
    cells.push_back(strRow.Mid(nStart));
    return cells;
}

CString CTaskInfoCtrl::MakeRow(const std::vector<CString>& cells)
{
    CString strRow;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (i > 0)
            strRow += CString(std::u16string(1, kCellSeparator));
        strRow += CellText(cells[i]);
    }
    return strRow;
}

void CTaskInfoCtrl::ResetColumns()
{
    m_owner.ResetContent(m_nId);
    m_owner.SetDlgItemText(m_nId, OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_COLUMNS));
}

CString CTaskInfoCtrl::LastRunText(const ISchedulerRunState& runState, const CString& strId)
{
    const std::optional<std::time_t> tStarted = runState.GetLastStarted(strId);
    if (!tStarted)
        return CString();
    const std::optional<int> nExitCode = runState.GetLastExitCode(strId);
    // While a run lasts, a recorded exit code can only be that of an earlier run, so the start is
    // shown alone.
    if (!nExitCode || runState.IsRunning(strId))
        return LocalMinute(*tStarted);
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_LAST_RUN_ENDED), LocalMinute(*tStarted), *nExitCode);
    return strText;
}

void CTaskInfoCtrl::Fill(CSchedulerManager& manager, const ISchedulerRunState& runState)
{
    // Read before the list is emptied, as the selection refers to a row that is about to go.
    const int nSelected = GetSelectedRow();
    m_owner.ResetContent(m_nId);
    int nNumber = 0;
    for (const CSchedulerTask& task : manager.GetTasks())
    {
        m_owner.AddItem(m_nId, MakeRow({CString(std::to_string(++nNumber)), NameOf(task), task.GetStatusText(),
                                        task.GetTexts().strComment, LastRunText(runState, task.GetId())}));
    }
    // The selection is kept by position, not by task: with row 4 selected and four rows left (0 to
    // 3) it is cleared.
    m_owner.SetCurSel(m_nId, nSelected < GetRowCount() ? nSelected : -1);
}

BOOL CTaskInfoCtrl::RefreshStatus(CSchedulerManager& manager, const ISchedulerRunState& runState)
{
    const std::vector<CSchedulerTask>& tasks = manager.GetTasks();
    // Equal counts also make it valid to index the tasks by row number below.
    if (static_cast<int>(tasks.size()) != GetRowCount())
        return FALSE;
    // All names are compared before a row is written, so a mismatch leaves the list as it was.
    for (int nRow = 0; nRow < GetRowCount(); ++nRow)
    {
        // The row holds the name after CellText, so the task's name goes through it too; a name
        // with a tab would otherwise never match.
        if (GetCell(nRow, COLUMN_NAME) != CellText(NameOf(tasks[static_cast<std::size_t>(nRow)])))
            return FALSE;
    }
    CPmxControlState& state = m_owner.GetControl(m_nId);
    for (int nRow = 0; nRow < GetRowCount(); ++nRow)
    {
        const CSchedulerTask& task = tasks[static_cast<std::size_t>(nRow)];
        std::vector<CString> cells = SplitCells(state.m_items[static_cast<std::size_t>(nRow)].strText);
        // Fill gives each row all five cells, so these indexes exist; number and name are left
        // alone.
        cells[COLUMN_STATUS] = task.GetStatusText();
        cells[COLUMN_COMMENT] = task.GetTexts().strComment;
        cells[COLUMN_LAST_RUN] = LastRunText(runState, task.GetId());
        state.m_items[static_cast<std::size_t>(nRow)].strText = MakeRow(cells);
    }
    m_owner.SetCurSel(m_nId, GetSelectedRow());
    return TRUE;
}

int CTaskInfoCtrl::GetRowCount() const
{
    const CPmxControlState* pState = m_owner.FindControl(m_nId);
    return pState != nullptr ? static_cast<int>(pState->m_items.size()) : 0;
}

CString CTaskInfoCtrl::GetCell(int nRow, int nColumn) const
{
    const CPmxControlState* pState = m_owner.FindControl(m_nId);
    if (pState == nullptr || nRow < 0 || nRow >= GetRowCount())
        return CString();
    const std::vector<CString> cells = SplitCells(pState->m_items[static_cast<std::size_t>(nRow)].strText);
    return nColumn >= 0 && nColumn < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(nColumn)] : CString();
}

int CTaskInfoCtrl::GetSelectedRow() const
{
    return m_owner.GetCurSel(m_nId);
}
