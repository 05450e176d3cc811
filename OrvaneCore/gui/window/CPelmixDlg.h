#pragma once
#include <memory>

#include "gui/base/CPmxDialog.h"
#include "gui/services/CPmxPageFetcher.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/wizard/IPmxWizardOwner.h"

class CPmxDeployment;
class CPmxSettings;
class CPmxVersionCheck;
class CPmxVersionCheckThread;
class CPmxVersionNews;
class CSchedulerPorts;
class CWaitDlg;
class IPmxRunner;

// The program's one top-level window: it holds the wizard, shows the application and the
// session in its title, and guards closing. During a run it offers to stop it: Yes stops the
// run and closes once the run has ended, the wait dialog showing meanwhile so that the window
// keeps drawing and the run's end reaches it. A saved session changed since it was loaded or
// saved is not left without asking whether to save it (Yes saves, No leaves it, Cancel stays);
// otherwise the exit confirmation asks, unless the user turned it off. Once it shows, it asks
// the installation's version-check page in the background whether a newer version exists, and
// shows its news in a window of their own when one does.
class CPelmixDlg : public CPmxDialog, public IPmxWizardOwner
{
public:
    enum
    {
        IDD = 100,
        IDI_MAIN = 6000,
    };

    // schedulerPorts: what the Scheduler step stands on (the user's crontab, the clock).
    // nCheckTimeoutMs: the version check's total time-out.
    CPelmixDlg(CPmxSettings& settings, IPmxRunner& runner, const CPmxDeployment& deployment,
               const CSchedulerPorts& schedulerPorts, long nCheckTimeoutMs = CPmxPageFetcher::kTimeoutMs);
    ~CPelmixDlg() override;

    CPmxWizard& GetWizard() { return m_wizard; }
    // The news window, once a newer version was reported.
    CPmxVersionNews* GetVersionNews() const { return m_pNews.get(); }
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
    // Asks whether to save a changed session; FALSE when the user stays (or its save failed).
    BOOL AskToSaveChanges();
    // Stops the run and returns once it has ended, the GUI thread serving the window meanwhile.
    void StopRunAndWait();
    void StartVersionCheck();
    void OnVersionChecked(const CPmxVersionCheck& check);

    CPmxSettings& m_settings;
    IPmxRunner& m_runner;
    const CPmxDeployment& m_deployment;
    const CSchedulerPorts& m_schedulerPorts;
    CPmxWizard m_wizard;
    std::unique_ptr<CPmxVersionCheckThread> m_pVersionCheck;
    std::unique_ptr<CPmxVersionNews> m_pNews;
    // The wait for a run stopped by closing the window; its end closes it.
    CWaitDlg* m_pStopWait = nullptr;
};
