#include "CPelmixDlg.h"

#include <exception>
#include <memory>

#include "gui/dialogs/CPelmixExit.h"
#include "gui/dialogs/CWaitDlg.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepConfig.h"
#include "gui/steps/CPmxStepDestination.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/steps/CPmxStepSource.h"
#include "gui/steps/CPmxStepWelcome.h"
#include "gui/steps/CSchedulerDlg.h"
#include "gui/services/CPmxVersionCheck.h"
#include "gui/services/CPmxVersionCheckThread.h"
#include "gui/dialogs/CPmxVersionNews.h"
#include "CStringList.h"
#include "gui/base/IPmxDialogView.h"
#include "runner/IPmxRunner.h"
#include "OrvaneMessages.h"

CPelmixDlg::CPelmixDlg(CPmxSettings& settings, IPmxRunner& runner, const CPmxDeployment& deployment,
                       const CSchedulerPorts& schedulerPorts, long nCheckTimeoutMs)
    : CPmxDialog(IDD, nullptr), m_settings(settings), m_runner(runner), m_deployment(deployment),
      m_schedulerPorts(schedulerPorts),
      m_wizard(settings, runner, deployment, this, *this),
      m_pVersionCheck(std::make_unique<CPmxVersionCheckThread>(nCheckTimeoutMs))
{
}

CPelmixDlg::~CPelmixDlg()
{
    m_pVersionCheck->Stop();
}

CString CPelmixDlg::MakeTitle()
{
    return OrvaneMessages::GetCaption();
}

BOOL CPelmixDlg::OnInitDialog()
{
    SetWindowText(MakeTitle());
    m_wizard.Create();
    AddSteps();
    m_wizard.CreateStepButtons();
    // Queued, so that it starts once the window shows.
    if (IPmxDialogView* pView = GetView())
        pView->Post([this] { StartVersionCheck(); });
    return TRUE;
}

void CPelmixDlg::StartVersionCheck()
{
    const CString& strPage = m_deployment.GetVersionCheckPage();
    IPmxDialogView* pView = GetView();
    if (strPage.IsEmpty() || pView == nullptr)
        return;
    m_pVersionCheck->Start(strPage, *pView, [this](const CPmxVersionCheck& check) { OnVersionChecked(check); });
}

void CPelmixDlg::OnVersionChecked(const CPmxVersionCheck& check)
{
    if (!check.IsNewer() || m_pNews)
        return;
    m_pNews = std::make_unique<CPmxVersionNews>(this, m_deployment, check.GetLatestVersion(), check.GetCurrentVersion(),
                                                check.GetNews());
    // A modeless window of its own, shown without taking the focus.
    m_pNews->Create();
}

void CPelmixDlg::AddSteps()
{
    // The steps in the order the road takes them. The Sessions step is there only when sessions
    // exist as the window opens.
    m_wizard.AddStep(std::make_unique<CPmxStepWelcome>(&m_settings, &m_wizard, m_deployment));
    if (HasSavedSessions())
        m_wizard.AddStep(std::make_unique<CPmxStepSessions>(&m_settings, &m_wizard));
    m_wizard.AddStep(std::make_unique<CPmxStepSource>(&m_settings, &m_wizard));
    m_wizard.AddStep(std::make_unique<CPmxStepDestination>(&m_settings, &m_wizard));
    m_wizard.AddStep(std::make_unique<CPmxStepConfig>(&m_settings, &m_wizard));
    m_wizard.AddStep(std::make_unique<CPmxStepExecution>(&m_settings, &m_wizard));
    m_wizard.AddStep(std::make_unique<CSchedulerDlg>(&m_settings, &m_wizard, m_schedulerPorts));
}

BOOL CPelmixDlg::HasSavedSessions()
{
    try
    {
        const CStringList* pNames = m_settings.GetSessionNames();
        return pNames != nullptr && !pNames->IsEmpty();
    }
    catch (const std::exception&)
    {
        // A sessions folder that cannot be listed holds none the window could load.
        return FALSE;
    }
}

BOOL CPelmixDlg::PreTranslateKey(int nKey)
{
    if (nKey == VK_F1)
    {
        m_wizard.ShowHelp();
        return TRUE;
    }
    return nKey == VK_ESCAPE || nKey == VK_RETURN;
}

void CPelmixDlg::OnOK()
{
}

void CPelmixDlg::OnCancel()
{
}

void CPelmixDlg::OnClose()
{
    // Closing already: the run's end closes the window.
    if (m_pStopWait != nullptr)
        return;
    // Yes to stopping the run is the answer to closing: no confirmation follows.
    BOOL bConfirmed = FALSE;
    if (m_runner.IsRunning())
    {
        if (MessageBox(OrvaneMessages::IDS_CONFIRM_STOP_RUN, MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
        StopRunAndWait();
        bConfirmed = TRUE;
    }
    // The edits of the step in hand count among the session's changes.
    if (!m_wizard.StoreCurrentEdits())
        return;
    // The save question stands for the exit confirmation when there is something to lose.
    if (m_settings.HasUnsavedChanges())
    {
        if (!AskToSaveChanges())
            return;
    }
    else if (!bConfirmed && !ConfirmExit())
        return;
    // A check still waiting on the network ends at once; its answer is no longer wanted.
    m_pVersionCheck->Stop();
    EndDialog(IDCANCEL);
}

void CPelmixDlg::StopRunAndWait()
{
    CWaitDlg wait(this, OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_STOPPING_RUN));
    m_pStopWait = &wait;
    m_runner.Stop();
    // A run that ended while the question showed has already told the window.
    if (!m_runner.IsRunning())
        wait.Close();
    wait.DoModal();
    m_pStopWait = nullptr;
}

BOOL CPelmixDlg::AskToSaveChanges()
{
    const CString strName = m_settings.GetSessionName();
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_CONFIRM_SAVE_CHANGES), strName.GetString());
    switch (MessageBox(strText, MB_YESNOCANCEL | MB_ICONQUESTION))
    {
    case IDYES:
        break;
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
    try
    {
        // Under its own name: its file is replaced without another question.
        return m_settings.SaveSession(strName, FALSE);
    }
    catch (const std::exception& e)
    {
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_SESSION_SAVE_FAILED), strName.GetString(),
                       CString::FromUtf8(e.what()).GetString());
        MessageBox(strText, MB_OK | MB_ICONERROR);
        return FALSE;
    }
}

BOOL CPelmixDlg::ConfirmExit()
{
    if (!m_settings.GetConfirmExit())
        return TRUE;
    CPelmixExit exitDialog(this);
    if (exitDialog.DoModal() != IDOK)
        return FALSE;
    if (exitDialog.GetDoNotAskAgain())
        m_settings.SetConfirmExit(0);
    return TRUE;
}

void CPelmixDlg::OnSessionNameChanged()
{
    SetWindowText(MakeTitle() + u"                " + u"Session: [" + m_wizard.GetSessionName() + u"]");
}

void CPelmixDlg::OnRunEnded()
{
    if (m_pStopWait != nullptr)
        m_pStopWait->Close();
}

void CPelmixDlg::OnCloseRequested()
{
    OnClose();
}
