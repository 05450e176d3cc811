/*
 * Shows the task list and keeps it in step with the manager, which reads the store and drives the
 * crontab. Activation syncs the crontab, fills the list and starts a timer; each tick, like Run
 * and Stop, goes through RefreshStatus, while creating, editing and deleting end in RefillList.
 * Both paths refresh the manager first, then the list, then the notes. Failure texts are kept in
 * two members, because the notes are rebuilt from nothing each time and would otherwise lose them
 * at the next tick.
 */
#include "CSchedulerDlg.h"

#include "CNumberText.h"
#include "CPlatformException.h"
#include "gui/scheduler/CSchedulerPorts.h"
#include "gui/scheduler/CShedulerSettingsDialog.h"
#include "gui/base/IPmxDialogView.h"
#include "gui/scheduler/CWizardDialog.h"
#include "OrvaneMessages.h"
#include "runs/CSchedulerServiceCheck.h"
#include "store/CSchedulerFolders.h"
#include "store/CSchedulerProcessTable.h"

// m_store, m_runs and m_manager are each built from the one before, so their declaration order in
// the class must stay as it is. The ports are held by reference and must outlive the step.
CSchedulerDlg::CSchedulerDlg(CPmxSettings* pSettings, CPmxDialog* pParent, const CSchedulerPorts& ports)
    : CPmxWizardStep(pSettings, IDD, pParent), m_ports(ports), m_store(CSchedulerFolders::GetTasksFolder()),
      m_runs(m_store, CSchedulerProcessTable(ports.GetProcRoot())),
      m_manager(ports.GetCrontab(), ports.GetClock(), m_runs, ports.GetDispatcher()), m_tasks(*this, IDC_TASKS),
      m_actionLog(*this, IDC_ACTION_LOG)
{
}

CSchedulerDlg::~CSchedulerDlg() = default;

BOOL CSchedulerDlg::OnInitDialog()
{
    ShowControl(IDC_UNUSED, FALSE);
    m_tasks.ResetColumns();
    m_actionLog.SetLines({});
    return TRUE;
}

CString CSchedulerDlg::GetCaption()
{
    return OrvaneMessages::LoadString(OrvaneMessages::IDS_STEP_SCHEDULER);
}

UINT CSchedulerDlg::GetHeaderBitmapID()
{
    return IDB_HEADER;
}

void CSchedulerDlg::GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId)
{
    *pnTitleId = OrvaneMessages::IDS_HEADER_SCHEDULER_TITLE;
    *pnDescriptionId = OrvaneMessages::IDS_HEADER_SCHEDULER;
}

UINT CSchedulerDlg::GetHelpContextID()
{
    return 0x20006;
}

void CSchedulerDlg::OnActivate()
{
    // Emptied first, so that a sync that works now removes the note left by an earlier opening.
    // The text then stays until the step is opened again.
    m_strSyncFailure.Empty();
    if (!m_manager.SyncCrontab())
        m_strSyncFailure = m_manager.GetLastErrorText();
    m_tasks.ResetColumns();
    RefillList();
    if (IPmxDialogView* pView = GetView())
        pView->SetTimer(IDT_REFRESH, kRefreshIntervalMs);
}

void CSchedulerDlg::OnDeactivate()
{
    if (IPmxDialogView* pView = GetView())
        pView->KillTimer(IDT_REFRESH);
}

void CSchedulerDlg::OnTimer(UINT nEvent)
{
    if (nEvent == IDT_REFRESH)
        RefreshStatus();
}

void CSchedulerDlg::OnCommand(UINT nId)
{
    switch (nId)
    {
    case IDC_NEW:
        NewTask();
        break;
    case IDC_EDIT:
    case IDC_TASKS:
        // A command from the list itself edits the selected row just as the Edit button does;
        // without a selection the row is negative and nothing happens.
        if (m_tasks.GetSelectedRow() >= 0)
            EditTask(m_tasks.GetCell(m_tasks.GetSelectedRow(), CTaskInfoCtrl::COLUMN_NAME));
        break;
    case IDC_DELETE:
        DeleteTask();
        break;
    case IDC_SETTINGS:
    {
        CShedulerSettingsDialog dialog(this);
        dialog.DoModal();
        break;
    }
    case IDC_RUN:
        RunOrStop(TRUE);
        break;
    case IDC_STOP:
        RunOrStop(FALSE);
        break;
    default:
        break;
    }
}

void CSchedulerDlg::NewTask()
{
    CString strCreated;
    {
        CWizardDialog dialog(m_manager, m_ports, CWizardDialog::MODE_NEW, CString(), GetSettings(), this);
        dialog.DoModal();
        // The name is copied out before the dialog goes. It is empty when no task was created;
        // otherwise the list is filled first and the new task is opened for editing.
        strCreated = dialog.GetCreatedTaskName();
    }
    RefillList();
    if (strCreated.IsEmpty())
        return;
    EditTask(strCreated);
}

void CSchedulerDlg::EditTask(const CString& strName)
{
    if (strName.IsEmpty())
        return;
    {
        CWizardDialog dialog(m_manager, m_ports, CWizardDialog::MODE_EDIT, strName, GetSettings(), this);
        dialog.DoModal();
    }
    RefillList();
}

void CSchedulerDlg::DeleteTask()
{
    const int nRow = m_tasks.GetSelectedRow();
    if (nRow < 0)
        return;
    // The name is copied before the question, since the list may be filled again later and the row
    // may then stand for another task.
    const CString strName = CSchedulerManager::ToTaskName(m_tasks.GetCell(nRow, CTaskInfoCtrl::COLUMN_NAME));
    CString strQuestion;
    strQuestion.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_CONFIRM_DELETE), strName);
    if (MessageBox(strQuestion, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // Existence is checked after the answer, because the task can disappear while the question is
    // open. That case gets its own message instead of a failed deletion, and the list is read
    // again in every case.
    if (!m_manager.TaskExists(strName))
        MessageBox(OrvaneMessages::IDS_TASK_GONE, MB_OK | MB_ICONWARNING);
    else if (!m_manager.DeleteTask(strName))
    {
        MessageBox(OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_NOT_DELETED) + u"\n\n" +
                       m_manager.GetLastErrorText(),
                   MB_OK | MB_ICONERROR);
    }
    RefillList();
}

const CSchedulerTask* CSchedulerDlg::FindSelectedTask() const
{
    const int nRow = m_tasks.GetSelectedRow();
    if (nRow < 0)
        return nullptr;
    // The number shown in the row counts from 1, the vector from 0: number 3 gives tasks[2].
    // Numbers below 1 or above the size give no task, so a row that no longer matches the
    // manager's list cannot index past its end.
    const int nNumber = CNumberText::ToInt(m_tasks.GetCell(nRow, CTaskInfoCtrl::COLUMN_NUMBER).View());
    const std::vector<CSchedulerTask>& tasks = m_manager.GetTasks();
    if (nNumber < 1 || nNumber > static_cast<int>(tasks.size()))
        return nullptr;
    // The pointer leads into the manager's own list, so use it before the next Refresh and do not
    // keep it.
    return &tasks[static_cast<std::size_t>(nNumber - 1)];
}

void CSchedulerDlg::RunOrStop(BOOL bRun)
{
    const CSchedulerTask* pTask = FindSelectedTask();
    if (pTask == nullptr)
        return;
    // The name is taken and the task used before RefreshStatus, which makes the manager read its
    // tasks again.
    const CString strName = CSchedulerManager::ToTaskName(pTask->GetName());
    // A new attempt clears the failure of the last one, so after a success the note is gone.
    m_strRunFailure.Empty();
    if (!(bRun ? pTask->Run() : pTask->Terminate()))
    {
        m_strRunFailure.Format(OrvaneMessages::LoadString(bRun ? OrvaneMessages::IDS_TASK_NOT_STARTED
                                                               : OrvaneMessages::IDS_TASK_NOT_STOPPED),
                               strName, m_manager.GetLastErrorText());
    }
    RefreshStatus();
}

void CSchedulerDlg::RefillList()
{
    m_manager.Refresh();
    m_tasks.Fill(m_manager, m_runs);
    ShowNotes();
}

void CSchedulerDlg::RefreshStatus()
{
    m_manager.Refresh();
    // The rows are updated in place when the control can do so; when it returns false the whole
    // list is filled again.
    if (!m_tasks.RefreshStatus(m_manager, m_runs))
        m_tasks.Fill(m_manager, m_runs);
    ShowNotes();
}

void CSchedulerDlg::ShowNotes()
{
    // Notes come in a fixed order: service warning, crontab failure, run failure, then one line
    // per unreadable entry. With none of them the empty list clears the control.
    std::vector<CString> lines;
    const CString strWarning = CSchedulerServiceCheck::GetWarning(CSchedulerProcessTable(m_ports.GetProcRoot()));
    if (!strWarning.IsEmpty())
        lines.push_back(strWarning);
    if (!m_strSyncFailure.IsEmpty())
    {
        CString strLine;
        strLine.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_CRONTAB_NOT_SYNCED), m_strSyncFailure);
        lines.push_back(strLine);
    }
    if (!m_strRunFailure.IsEmpty())
        lines.push_back(m_strRunFailure);
    for (const CString& strReason : ListUnreadable())
    {
        CString strLine;
        strLine.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_FILES_UNREADABLE), strReason);
        lines.push_back(strLine);
    }
    m_actionLog.SetLines(lines);
}

std::vector<CString> CSchedulerDlg::ListUnreadable() const
{
    // The manager's list leaves such files out; the store names them.
    std::vector<CString> unreadable;
    try
    {
        m_store.List(unreadable);
    }
    catch (const CPlatformException& error)
    {
        // A listing that fails as a whole adds its error to the names already gathered, so the
        // failure becomes a note and does not leave the timer's call as an exception.
        unreadable.push_back(error.GetErrMessage());
    }
    return unreadable;
}
