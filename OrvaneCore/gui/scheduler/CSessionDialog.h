#pragma once
#include "gui/base/CPmxDialog.h"

class CPmxSettings;
class CSchedulerManager;

// The Session page of the task dialog for a new task: the task's name, the script the task will
// run (read-only, following the name), the program (this one) and the saved session it runs.
// Choosing a session names the task after it ("[Morvale__<session>]", a "/" or a control
// character as "_") while the name box is empty or still holds the name of the session chosen
// before, so a name the user typed is never replaced.
class CSessionDialog : public CPmxDialog
{
public:
    static constexpr UINT IDD = 830;
    static constexpr UINT IDC_TASK_NAME = 831;
    static constexpr UINT IDC_SCRIPT_PATH = 832;
    static constexpr UINT IDC_PRODUCT = 833;
    static constexpr UINT IDC_SESSION = 834;
    // The dialog's modes, as the task dialog gives them.
    static constexpr int MODE_EDIT = 1;
    static constexpr int MODE_NEW = 2;

    CSessionDialog(CPmxSettings* pSettings, CPmxDialog* pParent);

    void Init(CSchedulerManager* pManager, int nMode, const CString& strTaskName);
    static CString MakeDefaultTaskName(const CString& strSessionName);

    CString GetTaskName() const;
    CString GetSessionName() const;
    // The script the manager writes for the task name; empty while there is no name.
    CString GetScriptPath() const;

    BOOL OnInitDialog() override;
    void OnSelChange(UINT nId) override;
    void OnEditChange(UINT nId) override;

private:
    void FillSessions();
    // The sessions the index in the settings' sessions folder names; none when it is missing.
    void ReadSessionIndex();
    void ShowScriptPath();

    CPmxSettings* m_pSettings;
    CSchedulerManager* m_pManager = nullptr;
    int m_nMode = MODE_NEW;
    CString m_strTaskName;
    // The default name of the session chosen last, which a new choice may replace.
    CString m_strDefaultName;
};
