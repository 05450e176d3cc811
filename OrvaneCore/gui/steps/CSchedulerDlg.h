#pragma once
#include <memory>

#include "gui/scheduler/CActionLogCtrl.h"
#include "gui/scheduler/CTaskInfoCtrl.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "manager/CSchedulerManager.h"
#include "store/CSchedulerRunStateFile.h"
#include "store/CSchedulerTaskStore.h"

class CSchedulerPorts;

// The wizard's last step: the user's scheduled tasks with their status and last run, made,
// edited, run, stopped and deleted here. Opening the step brings the crontab's block up to date
// with the task store (a block removed by hand comes back) and reads the tasks again; while it
// is the current step the statuses and last runs are read again every two seconds, and at once
// after Run, Stop and every change. Run and Stop answer at once: the dispatcher runs or stops
// the task, and the list follows. The notes above the list say what keeps tasks from starting.
class CSchedulerDlg : public CPmxWizardStep
{
public:
    enum
    {
        IDD = 700,
        IDC_ACTION_LOG = 701,
        IDC_TASKS = 702,
        IDC_NEW = 703,
        IDC_EDIT = 704,
        IDC_DELETE = 705,
        IDC_SETTINGS = 706,
        IDC_STOP = 707,
        IDC_RUN = 708,
        IDC_UNUSED = 709,
        IDB_HEADER = 6206,
        IDT_REFRESH = 1,
    };
    static constexpr UINT kRefreshIntervalMs = 2000;

    CSchedulerDlg(CPmxSettings* pSettings, CPmxDialog* pParent, const CSchedulerPorts& ports);
    ~CSchedulerDlg() override;

    CSchedulerManager& GetManager() { return m_manager; }
    CTaskInfoCtrl& GetTaskList() { return m_tasks; }
    CActionLogCtrl& GetActionLog() { return m_actionLog; }

    BOOL OnInitDialog() override;
    CString GetCaption() override;
    UINT GetHeaderBitmapID() override;
    void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId) override;
    UINT GetHelpContextID() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void OnCommand(UINT nId) override;
    void OnTimer(UINT nEvent) override;

private:
    void NewTask();
    void EditTask(const CString& strName);
    void DeleteTask();
    void RunOrStop(BOOL bRun);
    // The task of the selected row, by its number; none without a selection.
    const CSchedulerTask* FindSelectedTask() const;
    void RefillList();
    void RefreshStatus();
    void ShowNotes();
    std::vector<CString> ListUnreadable() const;

    const CSchedulerPorts& m_ports;
    CSchedulerTaskStore m_store;
    CSchedulerRunStateFile m_runs;
    CSchedulerManager m_manager;
    CTaskInfoCtrl m_tasks;
    CActionLogCtrl m_actionLog;
    // Why the crontab could not be brought up to date when the step opened; empty when it was.
    CString m_strSyncFailure;
    // Why the last Run or Stop failed; empty when it did not.
    CString m_strRunFailure;
};
