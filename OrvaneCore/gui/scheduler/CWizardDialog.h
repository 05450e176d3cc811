#pragma once
#include <memory>

#include "gui/base/CPmxDialog.h"
#include "gui/scheduler/CSessionDialog.h"
#include "gui/scheduler/CTaskSettingsDialog.h"
#include "gui/scheduler/CXTabCtrl.h"

class CPmxSettings;
class CSchedulerManager;
class CSchedulerPorts;
class ITriggerTab;

// The task dialog: a new task is named and given its session on one tab, and made on OK (a
// task of that name is replaced when the user says so); an existing task gets its triggers and
// its settings on two tabs. Every failure shows its cause and changes nothing. OK and Apply
// first write what the trigger page still holds for its timer; a refused write keeps the dialog
// open. Cancel, Escape and closing write it as well, then stop the pages' timers before the
// pages go.
class CWizardDialog : public CPmxDialog
{
public:
    static constexpr UINT IDD = 610;
    static constexpr UINT IDC_TABS = 611;
    static constexpr UINT IDC_OK = 612;
    static constexpr UINT IDC_APPLY = 613;
    static constexpr int MODE_EDIT = CSessionDialog::MODE_EDIT;
    static constexpr int MODE_NEW = CSessionDialog::MODE_NEW;
    // The names a task may not have: each only begins the names of other tasks.
    static constexpr const char16_t* kBarePrefixes[] = {u"Converting_", u"Synchronization_"};

    CWizardDialog(CSchedulerManager& manager, const CSchedulerPorts& ports, int nMode, const CString& strTaskName,
                  CPmxSettings* pSettings, CPmxDialog* pParent);
    ~CWizardDialog() override;

    // The task a new-mode dialog made (or made again), for the edit dialog that follows; empty
    // when none was.
    const CString& GetCreatedTaskName() const { return m_strCreatedTaskName; }
    CSessionDialog& GetSessionPage() { return m_sessionPage; }
    CTaskSettingsDialog& GetSettingsPage() { return m_settingsPage; }
    // Null when the dialog has no trigger page.
    CPmxDialog* GetTriggerPage() const { return m_pTriggerPage.get(); }
    CXTabCtrl& GetTabs() { return m_tabs; }

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnSelChange(UINT nId) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void AddPage(CPmxDialog* pPage, int nCaption);
    void CreateNewTask();
    void OnEditOK();
    void OnApply();
    // Writes what the trigger page holds; FALSE when it refused (it said why).
    BOOL FlushTriggers();
    BOOL IsTriggerTabCurrent() const;
    // The text of the message, then the cause.
    void ShowFailure(int nMessageId, const CString& strCause);
    CString GetProgramFolder() const;

    CSchedulerManager& m_manager;
    const CSchedulerPorts& m_ports;
    int m_nMode;
    CString m_strTaskName;
    CPmxSettings* m_pSettings;
    CSessionDialog m_sessionPage;
    CTaskSettingsDialog m_settingsPage;
    std::unique_ptr<CPmxDialog> m_pTriggerPage;
    ITriggerTab* m_pTriggerTab = nullptr;
    CXTabCtrl m_tabs;
    CString m_strCreatedTaskName;
};
