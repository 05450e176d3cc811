/*
 * Lays out the scheduler's form: a short list of notes, the task list in columns and a row of
 * buttons. State arrives through Refresh, which passes all controls but the task list to the base
 * class. The task list is filled by RefreshTasks: its header comes from the state's text and its
 * rows from the state's items, both cut into cells by the same helper. Rows already in the list
 * are reused, not rebuilt.
 */
#include "CSchedulerDlgView.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "base/CPmxLayout.h"
#include "base/CPmxQtText.h"
#include "gui/scheduler/CTaskInfoCtrl.h"
#include "gui/steps/CSchedulerDlg.h"

namespace
{
// Serves the header and the rows alike, so a cell's position in its string decides its column in
// both.
QStringList Cells(const CString& strRow)
{
    QStringList cells;
    for (const CString& strCell : CTaskInfoCtrl::SplitCells(strRow))
        cells << CPmxQtText::ToQt(strCell);
    return cells;
}
} // namespace

CSchedulerDlgView::CSchedulerDlgView(CSchedulerDlg& step, QWidget* pParent) : CPmxDialogView(step, pParent, true)
{
    // Mnemonics clear of the wizard's own buttons and step buttons.
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(8, 12, 8, 8);
    CPmxLayout form(*this, pLayout);
    auto* pNotes = form.Add<QTreeWidget>(CSchedulerDlg::IDC_ACTION_LOG);
    pNotes->setRootIsDecorated(false);
    // At most about five lines of text high, which leaves the rest of the page to the tasks.
    pNotes->setMaximumHeight(pNotes->fontMetrics().height() * 5);
    pNotes->setSelectionMode(QAbstractItemView::NoSelection);
    // The list takes the page's whole width, its buttons in a row below it.
    auto* pTasks = form.AddPlaced<QTreeWidget>({1}, CSchedulerDlg::IDC_TASKS);
    pTasks->setRootIsDecorated(false);
    pTasks->setAllColumnsShowFocus(true);
    pTasks->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTasks->setColumnCount(CTaskInfoCtrl::COLUMN_COUNT);
    // The columns fit what they show, so that no status or last run is cut.
    pTasks->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pTasks->header()->setStretchLastSection(false);
    CPmxLayout buttons = form.AddRow();
    buttons.Add<QPushButton>(CSchedulerDlg::IDC_NEW, QStringLiteral("New tas&k..."));
    buttons.Add<QPushButton>(CSchedulerDlg::IDC_EDIT, QStringLiteral("Ed&it..."));
    buttons.Add<QPushButton>(CSchedulerDlg::IDC_DELETE, QStringLiteral("Remo&ve..."));
    buttons.AddSpacing(12);
    buttons.Add<QPushButton>(CSchedulerDlg::IDC_RUN, QStringLiteral("&Run"));
    buttons.Add<QPushButton>(CSchedulerDlg::IDC_STOP, QStringLiteral("Sto&p"));
    buttons.AddStretch(1);
    buttons.Add<QPushButton>(CSchedulerDlg::IDC_SETTINGS, QStringLiteral("Settin&gs..."));
    buttons.Add<QPushButton>(CSchedulerDlg::IDC_UNUSED, QString());
}

void CSchedulerDlgView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    if (nId != CSchedulerDlg::IDC_TASKS)
    {
        CPmxDialogView::Refresh(nId, pWidget, state);
        return;
    }
    // Refilling the list and setting its current row would otherwise send out the same signals as
    // a choice made by the user.
    const QSignalBlocker blocker(pWidget);
    // The base class is bypassed for this list, so its visible and enabled states are applied
    // here.
    pWidget->setVisible(state.m_bVisible);
    pWidget->setEnabled(state.m_bEnabled);
    // The cast holds because the constructor creates the control of this id as a QTreeWidget.
    RefreshTasks(*static_cast<QTreeWidget*>(pWidget), state);
}

void CSchedulerDlgView::RefreshTasks(QTreeWidget& list, const CPmxControlState& state)
{
    list.setHeaderLabels(Cells(state.m_strText));
    const int nCount = static_cast<int>(state.m_items.size());
    // Surplus rows go from the end: with 5 rows shown and 3 items, rows 4 and 3 are removed.
    // takeTopLevelItem hands the item over to the caller, hence the delete.
    while (list.topLevelItemCount() > nCount)
        delete list.takeTopLevelItem(list.topLevelItemCount() - 1);
    for (int nRow = 0; nRow < nCount; ++nRow)
    {
        const QStringList cells = Cells(state.m_items[static_cast<std::size_t>(nRow)].strText);
        // Null once nRow passes the last existing row. The new item is then appended to the list,
        // which owns it, and so lands exactly at nRow.
        QTreeWidgetItem* pItem = list.topLevelItem(nRow);
        if (pItem == nullptr)
            pItem = new QTreeWidgetItem(&list);
        for (int nColumn = 0; nColumn < cells.size(); ++nColumn)
            pItem->setText(nColumn, cells[nColumn]);
    }
    // The current row follows the state's index, not what the list had before. A negative index
    // leaves no current row, and so does one past the end, for which topLevelItem returns null.
    list.setCurrentItem(state.m_nIndex >= 0 ? list.topLevelItem(state.m_nIndex) : nullptr);
}
