/*
 * Opens the program's window on a home folder, changes the working folder through the Settings
 * dialog and checks that the session list and the log file move with it. The fixture saves one
 * session in each of two folders, then gives the same settings object to the runner and the
 * window. The test answers the modal dialog from a callback in the wizard's view, then loads the
 * session the step has chosen and runs it. The outcome is read from the step's list, the runner's
 * result and the files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/CQuietSchedulerPorts.h"
#include "shell/CFakeOperationDriver.h"
#include "gui/CFakeDialogView.h"
#include "gui/dialogs/CPelmixSettings.h"
#include "gui/services/CPmxDeployment.h"
#include "gui/window/CPelmixDlg.h"
#include "runner/CPmxConversionRunner.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CTestClassFactory.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "runner/IPmxRunObserver.h"

namespace
{
// Start takes an observer, but this test reads the outcome from the runner and the disk, so the
// notices are dropped.
class CSilentObserver : public IPmxRunObserver
{
public:
    void OnRunLog(const CString&) override {}
    void OnRunProgress(int, int) override {}
    void OnRunEnded() override {}
};

// A working folder chosen in the Settings dialog of the open window is the program's at once:
// the Sessions step lists the sessions of the new folder, and the next run writes its log there,
// without a new start of the program. The window runs with the real runner over a scripted
// operation.
class CPmxWorkingFolderTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        // The window has its Sessions step when it opens on a folder holding a session.
        SaveSession(u"kept in the old folder", u"a", u"b");
        {
            // A separate settings object writes the second session, and m_pSettings hears nothing
            // of that folder. The dialog is then what brings the new folder to the window.
            CPmxSettings other;
            other.SetWorkingFolder(NewFolder());
            FillSession(other);
            // A fatal failure here ends SetUp and keeps the test body from running. TearDown still
            // runs, and resetting the pointers that are still empty does nothing.
            ASSERT_TRUE(other.SaveSession(u"waiting in the new folder", FALSE));
        }
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pRunner = std::make_unique<CPmxConversionRunner>(
            *m_pSettings, std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"good")));
        m_pWindow = std::make_unique<CPelmixDlg>(*m_pSettings, *m_pRunner, m_deployment, m_schedulerPorts);
        // The view is attached before OnInitDialog, so it is already there while the window sets
        // itself up.
        m_pView = std::make_unique<CFakeDialogView>(*m_pWindow);
        m_pWindow->OnInitDialog();
    }
    void TearDown() override
    {
        // Reverse order of building: the view was made on the window, the window on the runner and
        // the settings, the runner on the settings. All of them go before the base class tears its
        // own state down.
        m_pView.reset();
        m_pWindow.reset();
        m_pRunner.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }
    CString NewFolder() const { return m_folder.PathText("moved") + u"/"; }
    // A session of the test kind that a run goes through.
    static void FillSession(CPmxSettings& settings)
    {
        // Ownership of a connection moves into the settings, so each end gets an object of its
        // own.
        for (const bool bSource : {true, false})
        {
            std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(DB_TEST_KIND));
            pInfo->SetConnectionFlag(1);
            if (bSource)
                settings.SetSourceConnection(std::move(pInfo));
            else
                settings.SetDestinationConnection(std::move(pInfo));
        }
        settings.SetTargetStructure(std::unique_ptr<CZxDatabaseInfo>(g_ClassFactory.CreateDatabaseInfo(DB_TEST_KIND)));
    }
    static std::vector<std::string> Listed(CPmxStepSessions& step)
    {
        std::vector<std::string> names;
        for (const auto& item : step.GetControl(CPmxStepSessions::IDC_SESSIONS).m_items)
            names.push_back(item.strText.ToUtf8());
        return names;
    }

    CScriptedMessageBox m_boxes;
    CPmxDeployment m_deployment;
    CQuietSchedulerPorts m_schedulerPorts;
    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CPmxConversionRunner> m_pRunner;
    std::unique_ptr<CPelmixDlg> m_pWindow;
    std::unique_ptr<CFakeDialogView> m_pView;
};

TEST_F(CPmxWorkingFolderTest, AfterOKTheSessionsStepListsTheNewFolderAndTheNextRunLogsThere)
{
    CPmxWizard& wizard = m_pWindow->GetWizard();
    // The step is looked up by its dialog template, so the test does not depend on its place in
    // the wizard. A negative index means that there is no such step.
    const int nSessions =
        wizard.FindStepIndex([](const CPmxWizardStep& step) { return step.GetTemplateID() == CPmxStepSessions::IDD; });
    ASSERT_GE(nSessions, 0);
    wizard.SetActiveStep(nSessions, FALSE);
    auto& step = dynamic_cast<CPmxStepSessions&>(*wizard.GetStep(nSessions));
    ASSERT_EQ(Listed(step), std::vector<std::string>{"kept in the old folder"});

    // The wizard, a page of the window, opens the dialog over its own view.
    auto* pWizardView = dynamic_cast<CFakeDialogView*>(wizard.GetView());
    ASSERT_NE(pWizardView, nullptr);
    std::vector<UINT> shown;
    // Stands in for the modal loop: it initialises the dialog, types the folder, reports the edit
    // as a real control would, and presses OK. It runs inside the OnCommand call below, so the
    // captured local vector is still alive.
    pWizardView->m_fnModal = [this, &shown](CPmxDialog& dialog) {
        shown.push_back(dialog.GetTemplateID());
        dialog.OnInitDialog();
        dialog.StoreText(CPelmixSettings::IDC_WORKING_FOLDER, NewFolder());
        dialog.OnEditChange(CPelmixSettings::IDC_WORKING_FOLDER);
        dialog.OnCommand(IDOK);
        return IDOK;
    };
    wizard.OnCommand(CPmxWizard::IDC_SETTINGS);
    // Shows that the callback ran exactly once and for the Settings dialog. Without this, a dialog
    // that failed to open would appear below as a wrong list.
    ASSERT_EQ(shown, std::vector<UINT>{CPelmixSettings::IDD});

    // The step is not activated again in between, so the refresh has to come from the OK itself.
    EXPECT_EQ(Listed(step), std::vector<std::string>{"waiting in the new folder"});
    EXPECT_EQ(step.GetChosenName(), u"waiting in the new folder");
    m_pSettings->LoadSession(step.GetChosenName());
    CSilentObserver observer;
    // Wait must come before the checks: the result and the log are complete when the run has
    // ended, and the observer is a local that has to outlive the run.
    m_pRunner->Start(&observer);
    m_pRunner->Wait();
    EXPECT_EQ(m_pRunner->GetResult(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder.Path("moved/LOG/Orvane.log")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("home/LOG/Orvane.log")));
}
} // namespace
