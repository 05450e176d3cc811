/*
 * Runs the task dialog in one of two modes, fixed at construction. In new mode OK takes the name
 * and session from the session page, checks them in turn and creates or replaces the task, leaving
 * its name for the caller. In edit mode OK writes the trigger page's pending changes first and the
 * settings second, and closes when both succeed. The trigger page comes from a maker in the ports
 * and may be absent, so the code that reaches it allows for null.
 */
#include "CWizardDialog.h"

#include "CPlatformException.h"
#include "gui/scheduler/CSchedulerPorts.h"
#include "gui/scheduler/ITriggerTab.h"
#include "manager/CSchedulerManager.h"
#include "manager/CSchedulerTaskCreation.h"
#include "OrvaneMessages.h"
#include "scripts/CSchedulerScript.h"
#include "settings/CPmxSettings.h"

namespace
{
// The values are positions in the tab-separated caption text of IDS_TASK_TABS, so the order here
// must match the order there.
enum TabCaption
{
    TAB_SESSION,
    TAB_TRIGGER,
    TAB_SETTINGS,
};

CString TabCaptionText(int nCaption)
{
    const CString strCaptions = OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_TABS);
    int nStart = 0;
    CString strCaption;
    // Each pass takes the next caption, so the last one taken is the one wanted: TAB_TRIGGER (1)
    // makes two passes and returns the second.
    for (int i = 0; i <= nCaption; ++i)
        strCaption = strCaptions.Tokenize(u"\t", nStart);
    return strCaption;
}
} // namespace

CWizardDialog::CWizardDialog(CSchedulerManager& manager, const CSchedulerPorts& ports, int nMode,
                             const CString& strTaskName, CPmxSettings* pSettings, CPmxDialog* pParent)
    : CPmxDialog(IDD, pParent), m_manager(manager), m_ports(ports), m_nMode(nMode),
      m_strTaskName(CSchedulerManager::ToTaskName(strTaskName)), m_pSettings(pSettings), m_sessionPage(pSettings, this),
      m_settingsPage(this), m_tabs(*this, IDC_TABS)
{
}

// Members go in reverse order of declaration, so m_tabs is destroyed before the pages whose
// pointers it was given.
CWizardDialog::~CWizardDialog() = default;

BOOL CWizardDialog::OnInitDialog()
{
    ResetContent(IDC_TABS);
    if (m_nMode == MODE_NEW)
    {
        SetWindowText(OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_NEW_TITLE));
        ShowControl(IDC_APPLY, FALSE);
        m_sessionPage.Init(&m_manager, m_nMode, CString());
        AddPage(&m_sessionPage, TAB_SESSION);
        // New mode ends here, so both trigger pointers stay null and the settings page gets no
        // Init.
        return TRUE;
    }
    CString strTitle;
    strTitle.Format(u"%s:  %s", OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_EDIT_TITLE), m_strTaskName);
    SetWindowText(strTitle);
    if (const CSchedulerPorts::CTriggerPageMaker& fnMake = m_ports.GetTriggerPageMaker())
    {
        m_pTriggerPage = fnMake(m_manager, m_strTaskName, this);
        // m_pTriggerTab is a second view of the page that m_pTriggerPage owns. It is null when
        // there is no page or the page does not implement ITriggerTab.
        m_pTriggerTab = dynamic_cast<ITriggerTab*>(m_pTriggerPage.get());
    }
    m_settingsPage.Init(&m_manager, m_nMode, m_strTaskName);
    // Without a maker the page is null, yet its tab is still added; IsTriggerTabCurrent recognises
    // such a tab by its null page.
    AddPage(m_pTriggerPage.get(), TAB_TRIGGER);
    AddPage(&m_settingsPage, TAB_SETTINGS);
    return TRUE;
}

void CWizardDialog::AddPage(CPmxDialog* pPage, int nCaption)
{
    // The page's form is made before its tab, so the view finds it when the tab appears.
    if (pPage != nullptr)
        pPage->Create();
    m_tabs.AddTab(pPage, TabCaptionText(nCaption));
}

void CWizardDialog::OnCommand(UINT nId)
{
    switch (nId)
    {
    case IDC_OK:
        OnOK();
        break;
    case IDC_APPLY:
        OnApply();
        break;
    case IDCANCEL:
        OnCancel();
        break;
    default:
        break;
    }
}

void CWizardDialog::OnSelChange(UINT nId)
{
    if (nId != IDC_TABS || !m_tabs.OnUserSelect())
        return;
    if (m_tabs.GetPage(m_tabs.GetCurSel()) == &m_settingsPage)
        m_settingsPage.OnShown();
}

void CWizardDialog::OnOK()
{
    if (m_nMode == MODE_NEW)
        CreateNewTask();
    else
        OnEditOK();
}

// A missing or refused name leaves the dialog open for correction. A bare prefix, a declined
// replacement or a failed creation closes it with IDCANCEL, and m_strCreatedTaskName is set only
// on the two successful paths.
void CWizardDialog::CreateNewTask()
{
    const CString strName = m_sessionPage.GetTaskName();
    const CString strSession = m_sessionPage.GetSessionName();
    if (strName.IsEmpty() || strSession.IsEmpty())
    {
        MessageBox(OrvaneMessages::IDS_TASK_NAME_MISSING, MB_OK | MB_ICONWARNING);
        return;
    }
    for (const char16_t* pszPrefix : kBarePrefixes)
    {
        // Compares the whole name as typed, before ToTaskName: "Converting_" is turned away here,
        // "Converting_A" goes on.
        if (strName == pszPrefix)
        {
            MessageBox(OrvaneMessages::IDS_TASK_NAME_PREFIX_ONLY, MB_OK | MB_ICONWARNING);
            EndDialog(IDCANCEL);
            return;
        }
    }
    // From here on the checks, the creation and the name handed to the caller use this converted
    // form, the same conversion the constructor applies.
    const CString strTaskName = CSchedulerManager::ToTaskName(strName);
    try
    {
        CSchedulerScript::CheckTaskName(strTaskName);
    }
    catch (const CPlatformException& error)
    {
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_NAME_REFUSED), strName, error.GetErrMessage());
        MessageBox(strText, MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_manager.TaskExists(strTaskName))
    {
        CString strQuestion;
        strQuestion.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_EXISTS), strTaskName);
        // Any answer but Yes leaves the existing task as it is.
        if (MessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        {
            EndDialog(IDCANCEL);
            return;
        }
        if (!m_manager.ReplaceTask(strTaskName, strSession, GetProgramFolder()))
        {
            ShowFailure(OrvaneMessages::IDS_TASK_NOT_CREATED, m_manager.GetLastErrorText());
            EndDialog(IDCANCEL);
            return;
        }
        m_strCreatedTaskName = strTaskName;
        EndDialog(IDOK);
        return;
    }
    using Step = CSchedulerTaskCreation::Step;
    const CSchedulerTaskCreation::CResult result =
        CSchedulerTaskCreation::Create(m_manager, strTaskName, strSession, GetProgramFolder());
    if (result.Succeeded())
    {
        m_strCreatedTaskName = strTaskName;
        EndDialog(IDOK);
        return;
    }
    // Setting the application is told apart from the other steps by its own message; both messages
    // carry the reason of the failed step.
    ShowFailure(result.nFailedStep == Step::SetApplication ? OrvaneMessages::IDS_TASK_APPLICATION_NOT_SET
                                                            : OrvaneMessages::IDS_TASK_NOT_CREATED,
                result.strReason);
    EndDialog(IDCANCEL);
}

void CWizardDialog::OnEditOK()
{
    // Triggers are written before the settings are checked, so trigger changes stay written even
    // when the settings then keep the dialog open.
    if (!FlushTriggers())
        return;
    if (!m_settingsPage.Check())
    {
        // Brings the settings forward, since the user may have pressed OK from the trigger tab.
        m_tabs.SelectTab(m_tabs.FindTab(&m_settingsPage));
        return;
    }
    if (m_settingsPage.Apply())
        EndDialog(IDOK);
}

void CWizardDialog::OnApply()
{
    if (m_nMode != MODE_EDIT)
        return;
    // Apply writes the current tab's page alone, unlike OK, which takes both.
    if (IsTriggerTabCurrent())
        FlushTriggers();
    else
        m_settingsPage.Apply();
}

void CWizardDialog::OnCancel()
{
    // A change waiting for its timer was made "at once" as far as the user knows: it is written.
    if (m_pTriggerTab != nullptr)
    {
        // The result is not looked at: the dialog closes even when the write is refused.
        // StopTimers follows because a refused change could still have its timer running.
        m_pTriggerTab->FlushPendingWrites();
        m_pTriggerTab->StopTimers();
    }
    EndDialog(IDCANCEL);
}

void CWizardDialog::OnClose()
{
    OnCancel();
}

BOOL CWizardDialog::FlushTriggers()
{
    return m_pTriggerTab == nullptr || m_pTriggerTab->FlushPendingWrites() ? TRUE : FALSE;
}

BOOL CWizardDialog::IsTriggerTabCurrent() const
{
    // The null test covers a trigger tab without a page. Apply then goes to FlushTriggers, which
    // has nothing to write and returns TRUE.
    return m_tabs.GetCurSel() == m_tabs.FindTab(m_pTriggerPage.get()) || m_tabs.GetPage(m_tabs.GetCurSel()) == nullptr
               ? TRUE
               : FALSE;
}

void CWizardDialog::ShowFailure(int nMessageId, const CString& strCause)
{
    MessageBox(OrvaneMessages::LoadString(nMessageId) + u"\n\n" + strCause, MB_OK | MB_ICONERROR);
}

CString CWizardDialog::GetProgramFolder() const
{
    return m_pSettings != nullptr ? m_pSettings->GetHomeFolder() : CString();
}
