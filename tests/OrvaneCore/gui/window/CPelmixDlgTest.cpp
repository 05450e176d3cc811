/*
 * Opens the program's main window on a fake view and checks its title, the order of its wizard's
 * steps, its keys and the ways of closing it. OnClose() may ask about a lasting run, about a
 * changed session or for a plain confirmation, and the tests check which question comes and what
 * each answer leads to. Message boxes are answered by a scripted box made in the test, while modal
 * dialogs reach the fixture's m_fnModal, which plays the user. Reports and title changes are
 * posted, so they take effect only at RunPosted(). A closed window is recognised by the results
 * collected in the view's m_endResults. The Welcome step is also tested alone at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "gui/CQuietSchedulerPorts.h"
#include "gui/steps/CSchedulerDlg.h"
#include "gui/CFakeDialogView.h"
#include "gui/window/CPelmixDlg.h"
#include "gui/dialogs/CPelmixExit.h"
#include "gui/dialogs/CWaitDlg.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepConfig.h"
#include "gui/steps/CPmxStepDestination.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/steps/CPmxStepWelcome.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "runner/IPmxRunner.h"
#include "runner/IPmxRunObserver.h"
#include "OrvaneMessages.h"
#include "CZxDatabaseConnectionInfo.h"

namespace
{
// A runner whose run goes on until the test ends it, as the engine's does on its own thread
// some time after a stop was asked.
class CLastingRunner : public IPmxRunner
{
public:
    void Start(IPmxRunObserver* pObserver) override
    {
        m_pObserver = pObserver;
        m_bRunning = TRUE;
    }
    // Only counts the request; the run goes on until End(), which lets a test look at the time
    // between asking for a stop and the real end.
    void Stop() override { ++m_nStops; }
    BOOL IsRunning() const override { return m_bRunning; }
    void End()
    {
        // Cleared before the observer is told, so an observer that asks IsRunning() in its handler
        // already gets no.
        m_bRunning = FALSE;
        if (m_pObserver != nullptr)
            m_pObserver->OnRunEnded();
    }

    // Not owned. It is null until Start(), so End() without a run reports to nobody.
    IPmxRunObserver* m_pObserver = nullptr;
    BOOL m_bRunning = FALSE;
    int m_nStops = 0;
};

// The main window over settings in the fixture's private folder. No session is saved before the
// window is made, so its wizard starts without a Sessions step.
class CPelmixDlgTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pDialog = std::make_unique<CPelmixDlg>(*m_pSettings, m_runner, m_deployment, m_schedulerPorts);
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        // Called in place of a modal loop, with the dialog the window wants to show. The wait
        // dialog is told apart by its template; whatever else arrives is counted as the exit
        // confirmation and must have its template.
        m_pView->m_fnModal = [this](CPmxDialog& dialog) {
            if (dialog.GetTemplateID() == CWaitDlg::IDD)
                return WaitForTheRun(dialog);
            ++m_nExitShown;
            EXPECT_EQ(UINT(CPelmixExit::IDD), dialog.GetTemplateID());
            // The tick is set before OnOK(), which is where the dialog takes it over. With a
            // cancelling answer OnOK() is not called, so the tick has no effect.
            dialog.SetCheck(CPelmixExit::IDC_DO_NOT_ASK_AGAIN, m_nTick);
            if (m_nExitAnswer == IDOK)
                dialog.OnOK();
            return m_nExitAnswer;
        };
        m_pDialog->OnInitDialog();
    }
    void TearDown() override
    {
        // The view refers to the dialog and the dialog to the settings, so they are destroyed in
        // that order, before the fixture clears up its folder.
        m_pView.reset();
        m_pDialog.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }
    // One recorded result is enough and it is never taken back, so a test that closes the window
    // several times empties m_endResults before each round.
    bool Closed() const { return !m_pView->m_endResults.empty(); }

    // The wait dialog's modal loop: it shows, the window serves posted calls meanwhile, and the
    // run ends some time later; the dialog ends when the run's end has reached the window.
    int WaitForTheRun(CPmxDialog& wait)
    {
        ++m_nWaitShown;
        CFakeDialogView waitView(wait, m_pView.get());
        wait.OnInitDialog();
        m_waitTexts.push_back(wait.GetDlgItemText(CWaitDlg::IDC_TEXT));
        // Served while the run is still going: a window that closed too early would show up in the
        // flag taken on the next line.
        m_pView->RunPosted();
        m_bClosedBeforeTheEnd = Closed() || !waitView.m_endResults.empty();
        m_runner.End();
        // The runner's report only posts a call to the window; the wait dialog can end no sooner
        // than this second round.
        m_pView->RunPosted();
        m_bWaitEndedByTheRun = !waitView.m_endResults.empty();
        return IDOK;
    }
    // Steps are looked up by template, because their index depends on whether the Sessions step is
    // there.
    int StepIndex(UINT nTemplate)
    {
        return m_pDialog->GetWizard().FindStepIndex(
            [nTemplate](const CPmxWizardStep& step) { return step.GetTemplateID() == nTemplate; });
    }
    // Commit on the Execution step: the run starts with the wizard's observer.
    void Commit()
    {
        CPmxWizard& wizard = m_pDialog->GetWizard();
        wizard.SetActiveStep(StepIndex(CPmxStepExecution::IDD), FALSE);
        wizard.OnCommand(CPmxWizard::IDC_NEXT);
        m_pView->RunPosted();
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(m_runner.IsRunning());
    }

    // Made once the fixture has pointed the settings file at its private folder.
    std::unique_ptr<CPmxSettings> m_pSettings;
    CPmxDeployment m_deployment;
    CQuietSchedulerPorts m_schedulerPorts;
    CLastingRunner m_runner;
    std::unique_ptr<CPelmixDlg> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
    int m_nExitShown = 0;
    int m_nWaitShown = 0;
    std::vector<CString> m_waitTexts;
    bool m_bClosedBeforeTheEnd = false;
    bool m_bWaitEndedByTheRun = false;
    // What the exit confirmation is answered with, and whether its box is ticked; by default it is
    // accepted without a tick.
    int m_nExitAnswer = IDOK;
    int m_nTick = 0;
};

TEST_F(CPelmixDlgTest, TheTitleNamesTheProgramThenTheSession)
{
    EXPECT_EQ(u"Morvale x86 for MSSQL & DB2 2.1.5", m_pDialog->GetTitle());
    m_pDialog->GetWizard().SetSessionName(u"Nightly");
    // The wizard's new name reaches the window's title by a posted call, so the title is compared
    // only after this.
    m_pView->RunPosted();
    EXPECT_EQ(u"Morvale x86 for MSSQL & DB2 2.1.5                Session: [Nightly]", m_pDialog->GetTitle());
}

TEST_F(CPelmixDlgTest, TheWizardStartsOnTheWelcomeStep)
{
    CPmxWizard& wizard = m_pDialog->GetWizard();
    ASSERT_EQ(1u, m_pView->m_children.size());
    EXPECT_EQ(&wizard, m_pView->m_children[0]);
    ASSERT_GE(wizard.GetStepCount(), 1);
    EXPECT_EQ(0, wizard.GetCurrentIndex());
    EXPECT_NE(nullptr, dynamic_cast<CPmxStepWelcome*>(wizard.GetStep(0)));
    EXPECT_EQ(u"Welcome to Morvale", wizard.GetHeader().GetTitle());
    EXPECT_EQ(6201u, wizard.GetHeader().GetBitmap());
}

// The user inspects the converted structure after choosing the destination and before the run.
TEST_F(CPelmixDlgTest, TheCustomizationStepLiesBetweenDestinationAndExecution)
{
    CPmxWizard& wizard = m_pDialog->GetWizard();
    const auto indexOf = [&wizard](UINT nTemplate) {
        return wizard.FindStepIndex([nTemplate](const CPmxWizardStep& step) { return step.GetTemplateID() == nTemplate; });
    };
    const int nCustomization = indexOf(CPmxStepConfig::IDD);
    ASSERT_GE(nCustomization, 0);
    EXPECT_NE(nullptr, dynamic_cast<CPmxStepConfig*>(wizard.GetStep(nCustomization)));
    // Offsets of exactly one on both sides mean that no other step can slip in between.
    EXPECT_EQ(indexOf(CPmxStepDestination::IDD) + 1, nCustomization);
    EXPECT_EQ(indexOf(CPmxStepExecution::IDD) - 1, nCustomization);
}

// The user's tasks run saved sessions: their step follows the one that saves a session.
TEST_F(CPelmixDlgTest, TheSchedulerStepComesLastAfterExecution)
{
    CPmxWizard& wizard = m_pDialog->GetWizard();
    const int nScheduler =
        wizard.FindStepIndex([](const CPmxWizardStep& step) { return step.GetTemplateID() == CSchedulerDlg::IDD; });
    EXPECT_EQ(wizard.GetStepCount() - 1, nScheduler);
    EXPECT_EQ(StepIndex(CPmxStepExecution::IDD) + 1, nScheduler);
    EXPECT_EQ(wizard.GetStep(nScheduler)->GetCaption().ToUtf8(), "Scheduler");
}

TEST_F(CPelmixDlgTest, TheSessionsStepIsThereOnlyWhenSessionsExistAtTheStart)
{
    CPmxWizard& wizard = m_pDialog->GetWizard();
    const int nWithout = wizard.GetStepCount();
    // Index 1 is where the Sessions step would stand, right after Welcome.
    EXPECT_EQ(nullptr, dynamic_cast<CPmxStepSessions*>(wizard.GetStep(1)));
    EXPECT_NE(nullptr, dynamic_cast<CSchedulerDlg*>(wizard.GetStep(nWithout - 1)));

    // A session saved while the window is open joins at the next start.
    SaveSession(u"Nightly", u"SRC", u"good");
    EXPECT_EQ(nWithout, wizard.GetStepCount());
    // The view refers to the old dialog, so it goes before the dialog is replaced. The new window
    // reads the same settings, as a restarted program would.
    m_pView.reset();
    m_pDialog = std::make_unique<CPelmixDlg>(*m_pSettings, m_runner, m_deployment, m_schedulerPorts);
    m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
    m_pDialog->OnInitDialog();
    CPmxWizard& restarted = m_pDialog->GetWizard();
    EXPECT_EQ(nWithout + 1, restarted.GetStepCount());
    EXPECT_NE(nullptr, dynamic_cast<CPmxStepSessions*>(restarted.GetStep(1)));
}

TEST_F(CPelmixDlgTest, ClosingDuringARunAndKeepingItChangesNothing)
{
    m_pSettings->SetAutoStore(0);
    Commit();
    // Made after the run has begun, so the count below covers only the boxes that closing brings
    // up.
    CScriptedMessageBox boxes;
    boxes.Answer(IDNO);
    m_pDialog->OnClose();

    EXPECT_EQ(0, m_runner.m_nStops);
    EXPECT_TRUE(m_runner.IsRunning());
    EXPECT_FALSE(Closed());
    // Neither the wait dialog nor the exit confirmation may follow a No: the question about the
    // run settles the whole attempt to close.
    EXPECT_EQ(0, m_nWaitShown);
    EXPECT_EQ(0, m_nExitShown);
    ASSERT_EQ(1u, boxes.GetCount());
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_CONFIRM_STOP_RUN), boxes.GetBoxes()[0].strText);
    EXPECT_EQ(MB_YESNO | MB_ICONWARNING, boxes.GetBoxes()[0].nType);
}

// Yes to stopping is the answer to closing: the run is stopped, the wait dialog shows while the
// window goes on serving the run's reports, and the window closes once the run has ended, with
// no second close and no exit confirmation.
TEST_F(CPelmixDlgTest, ClosingDuringARunStopsItAndClosesOnceItHasEnded)
{
    m_pSettings->SetAutoStore(0);
    Commit();
    CScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    m_pDialog->OnClose();

    EXPECT_EQ(1, m_runner.m_nStops);
    // The runner ends only in WaitForTheRun(), so this also shows that OnClose() went through the
    // wait dialog.
    EXPECT_FALSE(m_runner.IsRunning());
    EXPECT_EQ(1, m_nWaitShown);
    ASSERT_EQ(1u, m_waitTexts.size());
    EXPECT_EQ(CString(u"Stopping the conversion; the window closes once it has stopped..."), m_waitTexts[0]);
    EXPECT_FALSE(m_bClosedBeforeTheEnd);
    EXPECT_TRUE(m_bWaitEndedByTheRun);
    // A single result: the end of the run closes the window once, and OnClose() adds no second
    // one.
    EXPECT_EQ(std::vector<int>{IDCANCEL}, m_pView->m_endResults);
    EXPECT_EQ(0, m_nExitShown);
    EXPECT_EQ(1u, boxes.GetCount());
    // The wizard shows the run's end as it would have.
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_WIZARD_CANCEL),
              m_pDialog->GetWizard().GetDlgItemText(CPmxWizard::IDC_CANCEL));
}

TEST_F(CPelmixDlgTest, TheTitleFollowsTheNameARunSavedTheSessionUnder)
{
    m_pSettings->SetAutoStore(1);
    CPmxWizard& wizard = m_pDialog->GetWizard();
    // Commit() is not used here, because the session name has to be entered between showing the
    // Execution step and pressing Next.
    wizard.SetActiveStep(StepIndex(CPmxStepExecution::IDD), FALSE);
    CPmxWizardStep& execution = *wizard.GetStep(StepIndex(CPmxStepExecution::IDD));
    execution.StoreText(CPmxStepExecution::IDC_SESSION_NAME, u"Nightly");
    wizard.OnCommand(CPmxWizard::IDC_NEXT);
    m_pView->RunPosted();

    EXPECT_EQ(u"Morvale x86 for MSSQL & DB2 2.1.5                Session: [Nightly]", m_pDialog->GetTitle());
    EXPECT_EQ(CString(u"Nightly"), m_pSettings->GetSessionName());
    // Ends the run and delivers its report, so the window is not torn down with a run still going.
    m_runner.End();
    m_pView->RunPosted();
}

// Leaving after a loaded session changed asks whether to save it, in place of the exit
// confirmation: Yes saves and leaves, No leaves, Cancel stays; either way nothing else asks.
TEST_F(CPelmixDlgTest, LeavingAChangedSessionAsksWhetherToSaveIt)
{
    const struct
    {
        const char* pszCase;
        int nAnswer;
        bool bClosed;
        // The source text read back from the saved session afterwards: db_changed only if leaving
        // saved it, SRC otherwise.
        const char16_t* pszSavedSource;
    } cases[] = {
        {"Yes", IDYES, true, u"test database db_changed"},
        {"No", IDNO, true, u"test database SRC"},
        {"Cancel", IDCANCEL, false, u"test database SRC"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        // Saved anew in each round, because the Yes round before has stored db_changed under the
        // same name.
        SaveSession(u"Nightly", u"SRC", u"good");
        m_pSettings->GetSessionNames();
        m_pSettings->LoadSession(u"Nightly");
        // Changed only in memory, which makes the loaded session differ from its saved form.
        m_pSettings->GetSourceConnection()->SetDatabaseName(u"db_changed");
        m_pView->m_endResults.clear();
        m_nExitShown = 0;
        // A fresh box for each round starts its count at zero and holds just this round's answer.
        CScriptedMessageBox boxes;
        boxes.Answer(test.nAnswer);

        m_pDialog->OnClose();

        ASSERT_EQ(1u, boxes.GetCount());
        EXPECT_EQ(CString(u"The session \"Nightly\" has changed since it was saved.\n"
                          u"Do you want to save the changes before leaving?"),
                  boxes.GetBoxes()[0].strText);
        EXPECT_EQ(MB_YESNOCANCEL | MB_ICONQUESTION, boxes.GetBoxes()[0].nType);
        EXPECT_EQ(0, m_nExitShown);
        EXPECT_EQ(test.bClosed, Closed());
        CString strSource;
        CString strDestination;
        // Reads the connections from the saved session and not from the one in memory, which says
        // db_changed in all three rounds.
        m_pSettings->GetSessionConnectionTexts(u"Nightly", strSource, strDestination);
        EXPECT_EQ(CString(test.pszSavedSource), strSource);
    }
}

TEST_F(CPelmixDlgTest, LeavingAnUnchangedOrNewSessionAsksNoSaveQuestion)
{
    SaveSession(u"Nightly", u"SRC", u"good");
    m_pSettings->GetSessionNames();
    for (const bool bLoaded : {true, false})
    {
        SCOPED_TRACE(bLoaded ? "loaded" : "new");
        if (bLoaded)
            m_pSettings->LoadSession(u"Nightly");
        else
            m_pSettings->NewSession();
        m_pView->m_endResults.clear();
        m_nExitShown = 0;
        // No answer is queued, since no message box may appear; leaving is decided by the exit
        // confirmation, which the fixture accepts.
        CScriptedMessageBox boxes;

        m_pDialog->OnClose();

        EXPECT_EQ(0u, boxes.GetCount());
        EXPECT_EQ(1, m_nExitShown);
        EXPECT_TRUE(Closed());
    }
}

// The setting before, the user's answer and tick, and then what must follow: whether the
// confirmation appears, whether the window closes, and the setting afterwards.
struct CExitCase
{
    int nConfirmExit;
    int nAnswer;
    int nTick;
    bool bShown;
    bool bClosed;
    int nConfirmAfter;
};

class CPelmixDlgExitTest : public CPelmixDlgTest, public ::testing::WithParamInterface<CExitCase>
{
};

TEST_P(CPelmixDlgExitTest, TheExitConfirmationDecides)
{
    const CExitCase& c = GetParam();
    m_pSettings->SetConfirmExit(c.nConfirmExit);
    m_nExitAnswer = c.nAnswer;
    m_nTick = c.nTick;

    m_pDialog->OnClose();

    EXPECT_EQ(c.bShown ? 1 : 0, m_nExitShown);
    EXPECT_EQ(c.bClosed, Closed());
    EXPECT_EQ(c.nConfirmAfter, m_pSettings->GetConfirmExit());
}

// With the setting at 1, OK closes the window, and a tick together with OK turns the setting to 0.
// Cancel keeps the window open and leaves the setting at 1 in spite of the tick. With the setting
// at 0 the confirmation is not shown, so the cancelling answer is never asked for and the window
// closes.
INSTANTIATE_TEST_SUITE_P(Cases, CPelmixDlgExitTest,
                         ::testing::Values(CExitCase{1, IDOK, 0, true, true, 1}, CExitCase{1, IDOK, 1, true, true, 0},
                                           CExitCase{1, IDCANCEL, 1, true, false, 1},
                                           CExitCase{0, IDCANCEL, 0, false, true, 0}));

TEST_F(CPelmixDlgTest, EnterAndEscapeNeverCloseTheWindowAndF1AsksForHelp)
{
    CScriptedMessageBox boxes;
    // True means that the window has dealt with the key itself, so it goes no further. OnOK() and
    // OnCancel() are then called directly, since those are the handlers Enter and Escape lead to
    // in an ordinary dialog.
    EXPECT_TRUE(m_pDialog->PreTranslateKey(CPmxDialog::VK_ESCAPE));
    EXPECT_TRUE(m_pDialog->PreTranslateKey(CPmxDialog::VK_RETURN));
    m_pDialog->OnOK();
    m_pDialog->OnCancel();
    EXPECT_FALSE(Closed());
    // No help page lies in the test's program folder: the box names the Welcome step's page.
    EXPECT_TRUE(m_pDialog->PreTranslateKey(CPmxDialog::VK_F1));
    ASSERT_EQ(1u, boxes.GetCount());
    // The page is named after the step's help context in hexadecimal: 0x20001 gives 20001.html.
    EXPECT_NE(-1, boxes.GetBoxes()[0].strText.Find(u"help/20001.html"));
}

// The step is made without settings and without a wizard, so these answers must not depend on
// either.
TEST(CPmxStepWelcomeTest, AnswersTheStepProtocol)
{
    CPmxDeployment deployment;
    CPmxStepWelcome step(nullptr, nullptr, deployment);
    UINT nTitle = 0;
    UINT nDescription = 0;
    step.GetHeaderText(&nTitle, &nDescription);
    EXPECT_EQ(4566u, nTitle);
    EXPECT_EQ(4565u, nDescription);
    EXPECT_EQ(300u, step.GetTemplateID());
    EXPECT_EQ(6201u, step.GetHeaderBitmapID());
    EXPECT_EQ(0x20001u, step.GetHelpContextID());
    EXPECT_TRUE(step.OnNext(TRUE));
    EXPECT_EQ(OrvaneMessages::LoadString(4550), step.GetCaption());
    EXPECT_EQ(nullptr, step.PrepareRun());
}

// MakeTitle() drops the x86 or x64 marker with its space and doubles the ampersand, because a
// static control takes a single one as the mark of an access key and shows a doubled one as one. A
// name without a marker, as in the third line, only has its ampersand doubled.
TEST(CPmxStepWelcomeTest, TheTitleShowsOneAmpersandAndNoMarker)
{
    EXPECT_EQ(u"Morvale for MSSQL && DB2", CPmxStepWelcome::MakeTitle(u"Morvale x86 for MSSQL & DB2"));
    EXPECT_EQ(u"Morvale for MSSQL && DB2", CPmxStepWelcome::MakeTitle(u"Morvale x64 for MSSQL & DB2"));
    EXPECT_EQ(u"Morvale for && DB2", CPmxStepWelcome::MakeTitle(u"Morvale for & DB2"));

    CPmxDeployment deployment;
    CPmxStepWelcome step(nullptr, nullptr, deployment);
    step.OnInitDialog();
    EXPECT_EQ(u"Morvale for MSSQL && DB2", step.GetDlgItemText(CPmxStepWelcome::IDC_TITLE));
    // Without a product page the link has nowhere to go.
    EXPECT_FALSE(step.IsControlVisible(CPmxStepWelcome::IDC_READ_MORE));
}
} // namespace
