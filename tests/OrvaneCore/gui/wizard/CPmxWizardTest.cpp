/*
 * Drives a CPmxWizard through its public commands and checks the order of calls its steps receive,
 * the state of its buttons and what reaches its owner. Fakes stand in for the runner, the owner
 * and the view, and journal steps write their calls into one list that the fixture owns. A test
 * builds a wizard with Make, moves it to a start step, sends a command and compares the journal or
 * the controls. Work that the wizard queues for the GUI thread waits until the test calls
 * RunPosted, so the state before and after delivery can be checked separately.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/dialogs/CPelmixSettings.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "runner/IPmxRunObserver.h"
#include "runner/IPmxRunner.h"
#include "gui/wizard/IPmxWizardOwner.h"
#include "OrvaneMessages.h"

namespace
{
// A runner that records what the wizard asks; the test ends its runs.
class CRecordingRunner : public IPmxRunner
{
public:
    // Nothing runs here: the run counts as going from this call until EndFromAnotherThread clears
    // the flag, so a test can inspect the wizard in the middle of a run for as long as it needs.
    void Start(IPmxRunObserver* pObserver) override
    {
        m_pObserver = pObserver;
        m_nRunning = 1;
        ++m_nStarts;
    }
    // Stopping is only counted and leaves m_nRunning at 1, so after a confirmed stop the wizard
    // still faces a run that is going.
    void Stop() override { ++m_nStops; }
    BOOL IsRunning() const override { return m_nRunning.load(); }
    // The run's end as the runner reports it: on its own thread.
    void EndFromAnotherThread()
    {
        // The join makes the call synchronous: the observer has been told by the time it returns,
        // so the test may read the journal without a lock. The callback still runs off the GUI
        // thread, which is what the wizard has to cope with. Start must have been called before,
        // or there is no observer to tell.
        std::thread([this] {
            // Cleared before the observer is told, so whoever asks IsRunning from within
            // OnRunEnded already gets the answer that the run is over.
            m_nRunning = 0;
            m_pObserver->OnRunEnded();
        }).join();
    }

    // Borrowed, not owned: the observer has to live until the run's end has been reported.
    IPmxRunObserver* m_pObserver = nullptr;
    // Atomic because the ending thread writes it while IsRunning may read it on the test's thread.
    std::atomic<int> m_nRunning{0};
    int m_nStarts = 0;
    int m_nStops = 0;
};

class CRecordingOwner : public IPmxWizardOwner
{
public:
    void OnSessionNameChanged() override { ++m_nRenamed; }
    void OnRunEnded() override { ++m_nRunsEnded; }
    void OnCloseRequested() override { ++m_nCloses; }

    int m_nRenamed = 0;
    int m_nRunsEnded = 0;
    int m_nCloses = 0;
};

// A step that writes each protocol call into the shared journal ("N2" is OnNext of step 2,
// "A", "D" activate and deactivate, "L" the question whether it may be left) and refuses OnNext
// or leaving when told.
class CJournalStep : public CPmxWizardStep, public IPmxRunObserver
{
public:
    // The journal is kept by reference and shared by the steps of a wizard, which is how calls to
    // different steps end up in one order. It has to outlive the step.
    CJournalStep(int nIndex, std::vector<std::string>& journal, CPmxDialog* pParent, bool bRuns)
        : CPmxWizardStep(nullptr, 0, pParent), m_nIndex(nIndex), m_journal(journal), m_bRuns(bRuns)
    {
    }

    // The index doubles as the caption, so a step button's text tells which step it belongs to.
    CString GetCaption() override { return CString(std::to_string(m_nIndex).c_str()); }
    BOOL OnNext(BOOL) override
    {
        // Noted before the answer is given, so a refused OnNext shows in the journal just like an
        // accepted one.
        Note("N");
        return !m_bRefuses;
    }
    BOOL CanLeave() override
    {
        Note("L");
        return !m_bHolds;
    }
    void OnActivate() override { Note("A"); }
    void OnDeactivate() override { Note("D"); }
    // Gives each step its own help page: step 2 answers 0x20003, and the help test expects the
    // page 20003.html for it, the hexadecimal digits of the ID.
    UINT GetHelpContextID() override { return 0x20001 + m_nIndex; }
    BOOL RunsConversion() const override { return m_bRuns; }
    IPmxRunObserver* PrepareRun() override
    {
        Note("P");
        // A step that runs the conversion offers itself as the observer of the run, which is how
        // the run's end comes back to the journal as "E".
        return m_bRuns ? this : nullptr;
    }
    void OnRunLog(const CString&) override {}
    void OnRunProgress(int, int) override {}
    void OnRunEnded() override { Note("E"); }

    bool m_bRefuses = false;
    bool m_bHolds = false;

private:
    void Note(const char* pszWhat) { m_journal.push_back(pszWhat + std::to_string(m_nIndex)); }

    int m_nIndex;
    std::vector<std::string>& m_journal;
    bool m_bRuns;
};

class CPmxWizardTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        // Goes first, because the folder that HomeFolder names below belongs to the base fixture.
        CShellSessionFixture::SetUp();
        m_settings.SetHomeFolder(HomeFolder());
        m_settings.SetDataFolder(HomeFolder());
    }

    // A wizard of nSteps journal steps; the step before the last runs the conversion unless
    // another is named.
    void Make(int nSteps, std::set<int> refusing = {}, int nRunStep = -1, std::set<int> holding = {})
    {
        // The view holds a reference to the wizard, so when a test calls Make again the old view
        // has to go before the next line destroys the old wizard.
        m_pView.reset();
        m_pWizard = std::make_unique<CPmxWizard>(m_settings, m_runner, m_deployment, nullptr, m_owner);
        m_pView = std::make_unique<CFakeDialogView>(*m_pWizard);
        m_pWizard->OnInitDialog();
        for (int i = 0; i < nSteps; ++i)
        {
            // A negative nRunStep selects the step before the last: with 6 steps that is step 4,
            // with 7 it is step 5.
            auto pStep = std::make_unique<CJournalStep>(i, m_journal, m_pWizard.get(), i == (nRunStep < 0 ? nSteps - 2 : nRunStep));
            // Both flags are set while the step is still held here; AddStep takes over its
            // ownership.
            pStep->m_bRefuses = refusing.count(i) != 0;
            pStep->m_bHolds = holding.count(i) != 0;
            m_pWizard->AddStep(std::move(pStep));
        }
        m_pWizard->CreateStepButtons();
        // Drops whatever the setup wrote, so a test's journal starts with its own first action.
        m_journal.clear();
    }

    std::string Journal() const
    {
        std::string strAll;
        for (const std::string& strEntry : m_journal)
            strAll += (strAll.empty() ? "" : " ") + strEntry;
        return strAll;
    }

    CString Text(UINT nId) const { return m_pWizard->GetDlgItemText(nId); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // view goes before the wizard, and the wizard before the journal, owner, runner, deployment
    // and settings it refers to.
    CPmxSettings m_settings;
    CPmxDeployment m_deployment;
    CRecordingRunner m_runner;
    CRecordingOwner m_owner;
    std::vector<std::string> m_journal;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CFakeDialogView> m_pView;
};

// One command sent to a six-step wizard. The steps in refusing answer FALSE to OnNext, those in
// holding answer FALSE to CanLeave; pszJournal is the exact call order expected and nLanding the
// step that is current afterwards.
struct CMoveCase
{
    const char* pszName;
    int nStart;
    std::set<int> refusing;
    UINT nCommand;
    const char* pszJournal;
    int nLanding;
    std::set<int> holding = {};
};

class CPmxWizardMoveTest : public CPmxWizardTest, public ::testing::WithParamInterface<CMoveCase>
{
};

TEST_P(CPmxWizardMoveTest, MovesAndValidatesAsTheCommandSays)
{
    const CMoveCase& c = GetParam();
    Make(6, c.refusing, -1, c.holding);
    // FALSE lets the walk to the start pass steps that refuse, so a case may begin behind one. The
    // calls of this walk are cleared from the journal before the command under test.
    m_pWizard->SetActiveStep(c.nStart, FALSE);
    m_journal.clear();

    m_pWizard->OnCommand(c.nCommand);

    EXPECT_EQ(c.pszJournal, Journal());
    EXPECT_EQ(c.nLanding, m_pWizard->GetCurrentIndex());
}

// A forward move asks the current step whether it may be left, deactivates it, then calls OnNext
// on each step before the target. From 0 to 3 with 1 and 2 refusing, the journal reads L0 D0 N0 N1
// A1: step 1 refuses and becomes current, and step 2 is not asked. Since deactivation comes before
// OnNext, a step that refuses its own Next is activated again, as in L1 D1 N1 A1.
INSTANTIATE_TEST_SUITE_P(
    Commands, CPmxWizardMoveTest,
    ::testing::Values(
        CMoveCase{"NextValidatesTheCurrentStep", 1, {}, CPmxWizard::IDC_NEXT, "L1 D1 N1 A2", 2},
        CMoveCase{"NextStaysOnARefusingStep", 1, {1}, CPmxWizard::IDC_NEXT, "L1 D1 N1 A1", 1},
        CMoveCase{"JumpValidatesEveryStepOnTheWay", 0, {}, CPmxWizard::IDC_FIRST_STEP + 3, "L0 D0 N0 N1 N2 A3", 3},
        CMoveCase{"JumpStopsAtTheFirstRefusal", 0, {1, 2}, CPmxWizard::IDC_FIRST_STEP + 3, "L0 D0 N0 N1 A1", 1},
        CMoveCase{"BackValidatesNothing", 3, {2}, CPmxWizard::IDC_BACK, "L3 D3 A2", 2},
        CMoveCase{"JumpBackValidatesNothing", 4, {0, 1}, CPmxWizard::IDC_FIRST_STEP + 1, "L4 D4 A1", 1},
        CMoveCase{"BackOnTheFirstStepDoesNothing", 0, {}, CPmxWizard::IDC_BACK, "", 0},
        CMoveCase{"TheCurrentStepsButtonDoesNothing", 2, {}, CPmxWizard::IDC_FIRST_STEP + 2, "", 2},
        CMoveCase{"NextOnTheRunStepCommitsWithoutMoving", 4, {}, CPmxWizard::IDC_NEXT, "P4", 4},
        CMoveCase{"NextStaysOnAStepThatHoldsTheUser", 1, {}, CPmxWizard::IDC_NEXT, "L1", 1, {1}},
        CMoveCase{"BackStaysOnAStepThatHoldsTheUser", 3, {}, CPmxWizard::IDC_BACK, "L3", 3, {3}},
        CMoveCase{"AJumpStaysOnAStepThatHoldsTheUser", 1, {}, CPmxWizard::IDC_FIRST_STEP + 4, "L1", 1, {1}},
        CMoveCase{"OnlyTheCurrentStepIsAskedToLetGo", 0, {}, CPmxWizard::IDC_FIRST_STEP + 3, "L0 D0 N0 N1 N2 A3", 3, {1, 2}}),
    [](const ::testing::TestParamInfo<CMoveCase>& moveCase) { return std::string(moveCase.param.pszName); });

TEST_F(CPmxWizardTest, WithoutStopOnFailureTheWalkGoesOnToTheTarget)
{
    Make(5, {1});
    m_pWizard->SetActiveStep(3, FALSE);
    // Step 1 refuses, yet N2 and A3 follow: with FALSE the steps are still asked, but a refusal
    // does not end the walk.
    EXPECT_EQ("L0 D0 N0 N1 N2 A3", Journal());
    EXPECT_EQ(3, m_pWizard->GetCurrentIndex());
}

TEST_F(CPmxWizardTest, BackNextAndNextsTextFollowTheStep)
{
    // Two lengths show that the commit text follows the run step, 4 of 6 and then 5 of 7, and not
    // a fixed index.
    for (int nSteps : {6, 7})
    {
        Make(nSteps);
        for (int i = 0; i < nSteps; ++i)
        {
            m_pWizard->SetActiveStep(i, FALSE);
            SCOPED_TRACE(std::to_string(nSteps) + " steps, step " + std::to_string(i));
            EXPECT_EQ(i != 0, m_pWizard->IsControlEnabled(CPmxWizard::IDC_BACK));
            EXPECT_EQ(i != nSteps - 1, m_pWizard->IsControlEnabled(CPmxWizard::IDC_NEXT));
            // The last step shows the ordinary Next text again, although its button is disabled
            // there.
            EXPECT_EQ(i == nSteps - 2 ? u"Co&mmit" : u"&Next >", Text(CPmxWizard::IDC_NEXT));
            for (int j = 0; j < nSteps; ++j)
                EXPECT_EQ(i == j, m_pWizard->GetControl(CPmxWizard::IDC_FIRST_STEP + j).m_bBold);
        }
    }
}

TEST_F(CPmxWizardTest, TheRunStepCommitsEvenWhenItIsTheLast)
{
    // Names step 3, the last of four, as the run step. Being last would otherwise disable Next, so
    // this checks that running the conversion takes precedence.
    Make(4, {}, 3);
    m_pWizard->SetActiveStep(3, FALSE);
    EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_NEXT));
    EXPECT_EQ(u"Co&mmit", Text(CPmxWizard::IDC_NEXT));
    m_journal.clear();
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    // Committing calls PrepareRun alone: the step is neither asked to let go, nor deactivated, nor
    // validated through OnNext.
    EXPECT_EQ("P3", Journal());
    EXPECT_EQ(1, m_runner.m_nStarts);
}

TEST_F(CPmxWizardTest, ButtonsCarryTheirTexts)
{
    Make(6);
    EXPECT_EQ(u"< &Back", Text(CPmxWizard::IDC_BACK));
    EXPECT_EQ(u"&Cancel", Text(CPmxWizard::IDC_CANCEL));
    EXPECT_EQ(u"&Help", Text(CPmxWizard::IDC_HELP));
    EXPECT_EQ(u"&About", Text(CPmxWizard::IDC_ABOUT));
    EXPECT_EQ(u"Se&ttings", Text(CPmxWizard::IDC_SETTINGS));
    EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_SETTINGS));
    EXPECT_EQ(u"3", Text(CPmxWizard::IDC_FIRST_STEP + 3));
}

// The dialog works on the wizard's own settings: what its OK takes is what the program runs with.
TEST_F(CPmxWizardTest, SettingsOpensTheProgramSettingsDialogOnTheSameSettings)
{
    Make(3);
    m_settings.SetConfirmExit(1);
    std::vector<UINT> shown;
    // Plays the user inside the modal call. The box is cleared after OnInitDialog, so the dialog's
    // own filling of its controls cannot undo it, and before IDOK, which takes the values over.
    m_pView->m_fnModal = [&shown](CPmxDialog& dialog) {
        shown.push_back(dialog.GetTemplateID());
        dialog.OnInitDialog();
        dialog.SetCheck(CPelmixSettings::IDC_CONFIRM_EXIT, 0);
        dialog.OnCommand(IDOK);
        return IDOK;
    };
    m_pWizard->OnCommand(CPmxWizard::IDC_SETTINGS);
    EXPECT_EQ(shown, std::vector<UINT>{CPelmixSettings::IDD});
    EXPECT_EQ(0, m_settings.GetConfirmExit());
}

TEST_F(CPmxWizardTest, ARunGreysTheNavigationUntilItsEndArrivesFromAnotherThread)
{
    Make(7);
    m_pWizard->SetActiveStep(5, FALSE);
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);

    ASSERT_EQ(1, m_runner.m_nStarts);
    EXPECT_EQ(u"&Stop", Text(CPmxWizard::IDC_CANCEL));
    // Samples both ends of the step buttons, 0 and 6, along with Back, Next and Settings. Cancel
    // is left out because it stays usable as Stop.
    for (UINT nId : {UINT(CPmxWizard::IDC_BACK), UINT(CPmxWizard::IDC_NEXT), UINT(CPmxWizard::IDC_FIRST_STEP),
                     UINT(CPmxWizard::IDC_FIRST_STEP + 6), UINT(CPmxWizard::IDC_SETTINGS)})
        EXPECT_FALSE(m_pWizard->IsControlEnabled(nId)) << nId;
    // A greyed step button takes no command while the run goes.
    m_pWizard->OnCommand(CPmxWizard::IDC_FIRST_STEP + 1);
    EXPECT_EQ(5, m_pWizard->GetCurrentIndex());

    m_journal.clear();
    m_runner.EndFromAnotherThread();
    // The step has its end at once; the wizard only once the GUI thread runs what was queued.
    EXPECT_EQ("E5", Journal());
    EXPECT_EQ(u"&Stop", Text(CPmxWizard::IDC_CANCEL));
    // Exactly one queued call brings the end of the run to the wizard; until it runs, the buttons
    // keep their state from the run.
    EXPECT_EQ(1, m_pView->RunPosted());
    EXPECT_EQ(u"&Cancel", Text(CPmxWizard::IDC_CANCEL));
    EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_BACK));
    EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_NEXT));
    EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_FIRST_STEP));
    EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_SETTINGS));
    EXPECT_EQ(1, m_owner.m_nRunsEnded);
}

TEST_F(CPmxWizardTest, CancelDuringARunAsksBeforeStopping)
{
    Make(6);
    m_pWizard->SetActiveStep(4, FALSE);
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    CScriptedMessageBox boxes;

    // Each answer is scripted before the command that opens the box. No leaves the runner alone,
    // Yes calls Stop once.
    boxes.Answer(IDNO);
    m_pWizard->OnCommand(CPmxWizard::IDC_CANCEL);
    EXPECT_EQ(0, m_runner.m_nStops);
    boxes.Answer(IDYES);
    m_pWizard->OnCommand(CPmxWizard::IDC_CANCEL);
    EXPECT_EQ(1, m_runner.m_nStops);

    ASSERT_EQ(2u, boxes.GetCount());
    const CScriptedMessageBox::CBox box = boxes.GetBoxes()[1];
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_CONFIRM_STOP_RUN), box.strText);
    EXPECT_EQ(u"Morvale x86 for MSSQL & DB2 2.1.5", box.strCaption);
    EXPECT_EQ(MB_YESNO | MB_ICONEXCLAMATION, box.nType);
    // Cancel only asked; the window never closes during a run.
    m_pView->RunPosted();
    EXPECT_EQ(0, m_owner.m_nCloses);
}

TEST_F(CPmxWizardTest, CancelWithoutARunAsksTheWindowToCloseLater)
{
    Make(6);
    CScriptedMessageBox boxes;
    m_pWizard->OnCommand(CPmxWizard::IDC_CANCEL);
    // The close request is queued, so the owner hears nothing while the command is still being
    // handled.
    EXPECT_EQ(0, m_owner.m_nCloses);
    m_pView->RunPosted();
    EXPECT_EQ(1, m_owner.m_nCloses);
    EXPECT_EQ(0u, boxes.GetCount());
}

TEST_F(CPmxWizardTest, APostedStepCommandMovesOnceTheGuiThreadRunsIt)
{
    Make(7);
    m_pWizard->SetActiveStep(1, FALSE);
    m_journal.clear();
    m_pWizard->PostCommand(CPmxWizard::IDC_FIRST_STEP + 5);
    EXPECT_EQ(1, m_pWizard->GetCurrentIndex());
    m_pView->RunPosted();
    // The command acts only when the queue runs, and then like a direct jump: steps 1 to 4 are
    // validated, step 5 is just activated. Landing on the run step starts no run, as there is no
    // P5.
    EXPECT_EQ("L1 D1 N1 N2 N3 N4 A5", Journal());
    EXPECT_EQ(5, m_pWizard->GetCurrentIndex());
}

TEST_F(CPmxWizardTest, ASessionNameReachesTheOwnerQueued)
{
    Make(6);
    m_pWizard->SetSessionName(u"Nightly");
    // The owner is told through the queue too, not from within SetSessionName.
    EXPECT_EQ(0, m_owner.m_nRenamed);
    m_pView->RunPosted();
    EXPECT_EQ(1, m_owner.m_nRenamed);
    EXPECT_EQ(u"Nightly", m_pWizard->GetSessionName());
}

TEST_F(CPmxWizardTest, EscapeAndEnterNeverCloseTheWizardOrAStep)
{
    Make(6);
    for (int nKey : {CPmxDialog::VK_ESCAPE, CPmxDialog::VK_RETURN})
    {
        // TRUE means the key is used up, so it does not go on to a default handling that would end
        // the dialog.
        EXPECT_TRUE(m_pWizard->PreTranslateKey(nKey));
        EXPECT_TRUE(m_pWizard->GetStep(2)->PreTranslateKey(nKey));
    }
    m_pWizard->OnCancel();
    m_pWizard->OnOK();
    m_pWizard->GetStep(2)->OnClose();
    // An empty list shows that none of the keys or the direct calls to OnCancel, OnOK and OnClose
    // ended a dialog.
    EXPECT_TRUE(m_pView->m_endResults.empty());
    // F1 is the wizard's, not the page's.
    EXPECT_FALSE(m_pWizard->GetStep(2)->PreTranslateKey(CPmxDialog::VK_F1));
}

TEST_F(CPmxWizardTest, HelpOpensTheCurrentStepsPage)
{
    Make(6);
    std::filesystem::create_directories(m_folder.Path("home/help"));
    // Only step 2 gets a page, 0x20001 + 2; step 4 would need 20005.html, which leaves it for the
    // failing half of the test.
    m_folder.WriteBytes("home/help/20003.html", "<html></html>");
    m_pWizard->SetActiveStep(2, FALSE);
    CScriptedMessageBox boxes;

    EXPECT_TRUE(m_pWizard->PreTranslateKey(CPmxDialog::VK_F1));
    ASSERT_EQ(1u, m_pView->m_addresses.size());
    EXPECT_EQ(HomeFolder() + u"help/20003.html", m_pView->m_addresses[0]);

    // A step whose page is missing says which page.
    m_pWizard->SetActiveStep(4, FALSE);
    m_pWizard->OnCommand(CPmxWizard::IDC_HELP);
    // Still one address, the one from step 2: without a page nothing is opened, and a message box
    // names the full path instead.
    EXPECT_EQ(1u, m_pView->m_addresses.size());
    ASSERT_EQ(1u, boxes.GetCount());
    EXPECT_NE(-1, boxes.GetBoxes()[0].strText.Find(HomeFolder() + u"help/20005.html"));
}
} // namespace
