#pragma once
#include "CPmxDialog.h"
#include "CPmxWizard.h"
#include "IPmxWizardOwner.h"

class CPmxDeployment;
class CPmxSettings;
class IPmxRunner;

// The program's one top-level window: it holds the wizard, shows the application and the
// session in its title, and guards closing: never during a run (it only offers to stop it),
// otherwise after the exit confirmation unless the user turned it off.
class CPelmixDlg : public CPmxDialog, public IPmxWizardOwner
{
public:
    enum
    {
        IDD = 100,
        IDI_MAIN = 6000,
    };

    CPelmixDlg(CPmxSettings& settings, IPmxRunner& runner, const CPmxDeployment& deployment);

    CPmxWizard& GetWizard() { return m_wizard; }
    // The title: the application name and its version.
    static CString MakeTitle();

    BOOL OnInitDialog() override;
    BOOL PreTranslateKey(int nKey) override;
    // Enter and Escape never close the window.
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

    void OnSessionNameChanged() override;
    void OnRunEnded() override;
    void OnCloseRequested() override;

private:
    void AddSteps();
    BOOL HasSavedSessions();
    // FALSE when the user keeps the window open.
    BOOL ConfirmExit();

    CPmxSettings& m_settings;
    IPmxRunner& m_runner;
    const CPmxDeployment& m_deployment;
    CPmxWizard m_wizard;
};
