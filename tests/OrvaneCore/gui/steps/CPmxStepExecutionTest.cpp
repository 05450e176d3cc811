/*
 * Checks the wizard's Execution step against a fake dialog view: its name field, option boxes,
 * saving, lock during a run, log and progress bars. Each test builds the wizard with Make, acts
 * through TypeName, Click or the wizard's Next command, and then reads the controls, the message
 * boxes and the session files. Calls posted to the window wait in the fake view until RunPosted
 * serves them, so a run's end shows in the window after that call. Session files are read through
 * a second settings object, which separates what was saved from what the working settings hold in
 * memory. Most tests use a runner that does no work; the last ones drive the real runner with a
 * fake driver.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "shell/CFakeOperationDriver.h"
#include "gui/CFormStep.h"
#include "runner/CPmxConversionRunner.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "IPmxConfirmPort.h"
#include "runner/IPmxRunner.h"
#include "runner/IPmxRunObserver.h"
#include "gui/wizard/IPmxWizardOwner.h"

namespace
{
// A runner that only records; the test ends its run as the runner would, from another thread.
class CHeldRunner : public IPmxRunner
{
public:
    // Starts no thread: the run counts as going on until EndFromAnotherThread is called, so a test
    // can look at the step in mid-run for as long as it needs.
    void Start(IPmxRunObserver* pObserver) override
    {
        m_pObserver = pObserver;
        m_nRunning = 1;
    }
    void Stop() override {}
    BOOL IsRunning() const override { return m_nRunning.load(); }
    // Start must have been called first, since the observer is null until then. The flag is
    // cleared before the observer is told, so that a runner asked during OnRunEnded already
    // answers that it has stopped. The join makes the call synchronous: on return OnRunEnded has
    // finished, and what it posted waits for RunPosted.
    void EndFromAnotherThread()
    {
        std::thread([this] {
            m_nRunning = 0;
            m_pObserver->OnRunEnded();
        }).join();
    }

    IPmxRunObserver* m_pObserver = nullptr;
    // Atomic because the ending thread writes it while the test's thread may read it.
    std::atomic<int> m_nRunning{0};
};

// The window's owner: records the log's length when the wizard tells it the run has ended.
class CEndOwner : public IPmxWizardOwner
{
public:
    void OnSessionNameChanged() override {}
    // Reading the count at this very moment shows whether the log was complete when the wizard
    // told the end; a count read later would not tell a late flush from a timely one.
    void OnRunEnded() override
    {
        ++m_nEnds;
        if (m_pStep != nullptr)
            m_nWrittenAtEnd = m_pStep->GetWrittenCount();
    }
    void OnCloseRequested() override {}

    CPmxStepExecution* m_pStep = nullptr;
    int m_nEnds = 0;
    // -1 marks that no end was recorded with a step at hand, which differs from 0, the count of an
    // empty log.
    int m_nWrittenAtEnd = -1;
};

// Answers Yes and notes what the step's log held when the question came.
class CLogNotingConfirm : public IPmxConfirmPort
{
public:
    // m_pStep must be set before a question can come. The copy of the log taken here dates the
    // question: a filled log means that the save came before the log was emptied.
    BOOL AskYesNo(const CString&, const CString&) override
    {
        m_logs.push_back(m_pStep->GetDlgItemText(CPmxStepExecution::IDC_LOG));
        return TRUE;
    }

    CPmxStepExecution* m_pStep = nullptr;
    std::vector<CString> m_logs;
};

// The blanks at the end belong to the caption and are compared too. The results of a save come
// under this one, a save that fails with an error under kCaption.
const CString kSaveCaption = u"Morvale x86 for MSSQL & DB2 2.1.5     ";
const CString kCaption = u"Morvale x86 for MSSQL & DB2 2.1.5";

// The Execution step between the Customization step and the scheduler's place, in a wizard over
// the fixture's sessions; "Alpha" and "Beta" are saved, and the working session is Alpha.
class CPmxStepExecutionTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        // Made once the fixture has pointed the settings file at its own folder.
        m_pSettings = std::make_unique<CPmxSettings>();
        // Both sessions must exist as files before the names are listed and Alpha is loaded. The
        // source names follow the pattern db_ plus session name, which the overwrite test relies
        // on to recognise an untouched file.
        SaveSession(u"Alpha", u"db_Alpha", u"script_Alpha");
        SaveSession(u"Beta", u"db_Beta", u"script_Beta");
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        // The question whether to replace a session goes to the scripted box, where it is counted
        // and answered like the step's own messages.
        m_pSettings->GetSessionManager().SetConfirmPort(&m_box);
        m_pSettings->GetSessionNames();
        m_pSettings->LoadSession(u"Alpha");
    }
    void TearDown() override
    {
        // The view goes before the wizard it was built on, and both go before the settings that
        // the wizard and its steps work with.
        m_pView.reset();
        m_pWizard.reset();
        // Members are destroyed in reverse order, so m_box dies before m_pSettings; the settings
        // must not keep a pointer to it.
        m_pSettings->GetSessionManager().SetConfirmPort(nullptr);
        CShellSessionFixture::TearDown();
    }

    // Puts the step at index 1, between two plain form steps at 0 and 2, and activates it. Options
    // a test wants to see in the boxes have to be set before this call, because the activation is
    // what shows them. The runner must live as long as the wizard.
    void Make(IPmxRunner& runner)
    {
        // On a second call in one test, m_pView and m_pWizard must have been reset first: this
        // assignment destroys the old wizard, to which an old view would still refer.
        m_pWizard = std::make_unique<CPmxWizard>(*m_pSettings, runner, m_deployment, nullptr, m_owner);
        m_pView = std::make_unique<CFakeDialogView>(*m_pWizard);
        m_pWizard->OnInitDialog();
        CPmxWizard* pWizard = m_pWizard.get();
        m_pWizard->AddStep(std::make_unique<CFormStep>(m_pSettings.get(), 500, pWizard));
        auto pStep = std::make_unique<CPmxStepExecution>(m_pSettings.get(), pWizard);
        // The pointer is taken before the move: the wizard owns the step from AddStep on, and
        // m_pStep and the owner's copy are valid as long as the wizard lives.
        m_pStep = pStep.get();
        m_owner.m_pStep = m_pStep;
        m_pWizard->AddStep(std::move(pStep));
        m_pWizard->AddStep(std::make_unique<CFormStep>(m_pSettings.get(), 700, pWizard));
        m_pWizard->CreateStepButtons();
        m_pWizard->SetActiveStep(1, FALSE);
        m_pView->RunPosted();
    }

    CFakeDialogView& StepView() const { return *dynamic_cast<CFakeDialogView*>(m_pStep->GetView()); }

    // Storing the text alone would tell the step nothing; the change notification has to follow
    // it, as when a user types.
    void TypeName(const CString& strName)
    {
        m_pStep->StoreText(CPmxStepExecution::IDC_SESSION_NAME, strName);
        m_pStep->OnEditChange(CPmxStepExecution::IDC_SESSION_NAME);
    }

    void Click(UINT nId)
    {
        // A real check box has already changed its state when its command arrives, so the state is
        // flipped first: 0 becomes 1, anything else 0. Save is a button and has no state to flip.
        if (nId != CPmxStepExecution::IDC_SAVE)
            m_pStep->StoreCheck(nId, m_pStep->GetCheck(nId) == 0 ? 1 : 0);
        m_pStep->OnCommand(nId);
    }

    // The source database a saved session names, read back from its file.
    CString SavedSource(const CString& strName) const
    {
        CString strSource;
        CString strDestination;
        // A fresh object has nothing in memory from m_pSettings, so a change that was made there
        // but not saved cannot show up in the result.
        CPmxSettings reader;
        reader.SetHomeFolder(HomeFolder());
        reader.SetDataFolder(HomeFolder());
        reader.Load();
        // The text carries a prefix before the database name: for db_Beta it is "test database
        // db_Beta". The destination is fetched because the call gives both, and is dropped.
        reader.GetSessionConnectionTexts(strName, strSource, strDestination);
        return strSource;
    }

    std::vector<CString> SavedNames()
    {
        std::vector<CString> names;
        for (const CString& strName : *m_pSettings->GetSessionNames())
            names.push_back(strName);
        return names;
    }

    // Changes the working session in memory and leaves its file alone. A later SavedSource thus
    // tells whether a save took place: the new name if it did, the old one if not.
    void ChangeWorkingSource(const CString& strDatabase)
    {
        m_pSettings->GetSourceConnection()->SetDatabaseName(strDatabase);
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    // The declaration order matters: the deployment, owner and held runner stand before the wizard
    // that holds on to them, so they are destroyed after it.
    CPmxDeployment m_deployment;
    CEndOwner m_owner;
    CScriptedMessageBox m_box;
    CHeldRunner m_heldRunner;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CFakeDialogView> m_pView;
    CPmxStepExecution* m_pStep = nullptr;
};

TEST_F(CPmxStepExecutionTest, ActivationShowsTheSessionAndItsOptions)
{
    // Set before Make so that the activation finds them. The values differ, 1 against 0 and 0, so
    // a box wired to another's option can be noticed.
    m_pSettings->GetTargetStructure()->SetAutoStructureUpdate(1);
    m_pSettings->GetTargetStructure()->SetHandleSelectedObjects(0);
    m_pSettings->SetAutoStore(0);
    Make(m_heldRunner);

    EXPECT_EQ(CString(u"Alpha"), m_pStep->GetDlgItemText(CPmxStepExecution::IDC_SESSION_NAME));
    const auto& items = m_pStep->GetControl(CPmxStepExecution::IDC_SESSION_NAME).m_items;
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(CString(u"Alpha"), items[0].strText);
    EXPECT_EQ(CString(u"Beta"), items[1].strText);
    EXPECT_EQ(1, m_pStep->GetCheck(CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE));
    EXPECT_EQ(0, m_pStep->GetCheck(CPmxStepExecution::IDC_HANDLE_SELECTED));
    EXPECT_EQ(0, m_pStep->GetCheck(CPmxStepExecution::IDC_AUTO_STORE));
    for (UINT nId : {CPmxStepExecution::IDC_OPERATION, CPmxStepExecution::IDC_TOTAL})
    {
        EXPECT_EQ(0, m_pStep->GetControl(nId).m_nMin);
        EXPECT_EQ(100, m_pStep->GetControl(nId).m_nMax);
    }
}

struct COptionCase
{
    const char* pszName;
    UINT nId;
};

class CPmxStepExecutionOptionTest : public CPmxStepExecutionTest, public ::testing::WithParamInterface<COptionCase>
{
protected:
    // Reads the option from the settings, not from the box, so that a click which changed the box
    // alone would be caught. The default branch serves IDC_HANDLE_SELECTED, the one remaining case
    // of the suite.
    int Option(UINT nId)
    {
        switch (nId)
        {
        case CPmxStepExecution::IDC_AUTO_STORE:
            return m_pSettings->GetAutoStore();
        case CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE:
            return m_pSettings->GetTargetStructure()->GetAutoStructureUpdate();
        default:
            return m_pSettings->GetTargetStructure()->GetHandleSelectedObjects();
        }
    }
};

TEST_P(CPmxStepExecutionOptionTest, ABoxSetsItsOptionAtOnce)
{
    Make(m_heldRunner);
    // The test works from whatever value the session starts with: from 0 the clicks must give 1
    // and then 0, from 1 they must give 0 and then 1.
    const int nBefore = Option(GetParam().nId);
    Click(GetParam().nId);
    EXPECT_EQ(nBefore == 0 ? 1 : 0, Option(GetParam().nId));
    Click(GetParam().nId);
    EXPECT_EQ(nBefore, Option(GetParam().nId));
}

INSTANTIATE_TEST_SUITE_P(Boxes, CPmxStepExecutionOptionTest,
                         ::testing::Values(COptionCase{"AutoStore", CPmxStepExecution::IDC_AUTO_STORE},
                                           COptionCase{"AutomaticStructureUpdate", CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE},
                                           COptionCase{"HandleSelectedObjects", CPmxStepExecution::IDC_HANDLE_SELECTED}),
                         [](const ::testing::TestParamInfo<COptionCase>& optionCase) {
                             // The name becomes part of the test's name, where the framework
                             // accepts letters and digits but no blanks; hence the run-together
                             // words in the cases.
                             return std::string(optionCase.param.pszName);
                         });

class CPmxStepExecutionNameTest : public CPmxStepExecutionTest, public ::testing::WithParamInterface<const char16_t*>
{
};

TEST_P(CPmxStepExecutionNameTest, ANameAFileCannotHoldIsRefusedAndNothingIsSaved)
{
    Make(m_heldRunner);
    // The character stands in the middle, as in "New|name", so trimming the ends cannot remove it.
    const CString strName = CString(u"New") + GetParam() + u"name";
    TypeName(strName);
    Click(CPmxStepExecution::IDC_SAVE);

    ASSERT_EQ(1u, m_box.GetCount());
    const CScriptedMessageBox::CBox box = m_box.GetBoxes()[0];
    EXPECT_EQ(CString(u"A filename can't contain any of the following characters |\"\\:/*?<>."), box.strText);
    EXPECT_EQ(kSaveCaption, box.strCaption);
    // The mask leaves the icon bits, so the check does not depend on which buttons the box has.
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.nType & MB_ICONMASK);
    EXPECT_EQ((std::vector<CString>{u"Alpha", u"Beta"}), SavedNames());
    EXPECT_EQ(CString(u"Alpha"), m_pSettings->GetSessionName());
    // Still empty although Alpha is loaded: the wizard takes its name from a save, and none has
    // happened yet.
    EXPECT_EQ(CString(), m_pWizard->GetSessionName());
}

INSTANTIATE_TEST_SUITE_P(Characters, CPmxStepExecutionNameTest,
                         ::testing::Values(u"|", u"\"", u"\\", u":", u"/", u"*", u"?", u"<", u">"));

TEST_F(CPmxStepExecutionTest, ANameWithOtherSignsIsSavedConfirmedAndNamesTheWizardsSession)
{
    Make(m_heldRunner);
    // Blanks, brackets, quotes, an ampersand, a full stop and a letter outside ASCII are all
    // allowed, and must come back unchanged from the message, the file and both session names.
    const CString strName = u"Nightly copy (v2) - 'Ä' & more.";
    ChangeWorkingSource(u"db_nightly");
    TypeName(strName);
    Click(CPmxStepExecution::IDC_SAVE);

    ASSERT_EQ(1u, m_box.GetCount());
    const CScriptedMessageBox::CBox box = m_box.GetBoxes()[0];
    EXPECT_EQ(CString(u"The session \"") + strName + u"\" has been saved.", box.strText);
    EXPECT_EQ(kSaveCaption, box.strCaption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), box.nType & MB_ICONMASK);
    EXPECT_EQ(CString(u"test database db_nightly"), SavedSource(strName));
    EXPECT_EQ(strName, m_pWizard->GetSessionName());
    EXPECT_EQ(strName, m_pSettings->GetSessionName());
    // The list shows the new name.
    EXPECT_EQ(3u, m_pStep->GetControl(CPmxStepExecution::IDC_SESSION_NAME).m_items.size());
}

// Blanks typed around the session's own name neither make a second session nor ask to replace
// the first; the field then shows the name as saved.
TEST_F(CPmxStepExecutionTest, BlanksAroundTheNameAreNotPartOfIt)
{
    Make(m_heldRunner);
    ChangeWorkingSource(u"db_trimmed");
    TypeName(u"  Alpha ");
    Click(CPmxStepExecution::IDC_SAVE);

    // A single box is the proof that no replace question came: had the blanks counted, "  Alpha "
    // would have been another name than the current one.
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(CString(u"The session \"Alpha\" has been saved."), m_box.GetBoxes()[0].strText);
    EXPECT_EQ((std::vector<CString>{u"Alpha", u"Beta"}), SavedNames());
    EXPECT_EQ(CString(u"test database db_trimmed"), SavedSource(u"Alpha"));
    EXPECT_EQ(CString(u"Alpha"), m_pStep->GetDlgItemText(CPmxStepExecution::IDC_SESSION_NAME));
    EXPECT_EQ(CString(u"Alpha"), m_pWizard->GetSessionName());
}

// "Read only the selected tables" is saved as the user left it, by the Save button and by a
// Commit's silent save alike, and the box shows it still.
TEST_F(CPmxStepExecutionTest, TheSavedSessionReadsOnlyItsSelectedTablesAsTheBoxSays)
{
    const struct
    {
        const char* pszCase;
        int nBox;
        UINT nSaveBy;
    } cases[] = {
        {"unticked, saved", 0, CPmxStepExecution::IDC_SAVE},
        {"ticked, saved", 1, CPmxStepExecution::IDC_SAVE},
        {"unticked, committed", 0, CPmxWizard::IDC_NEXT},
        {"ticked, committed", 1, CPmxWizard::IDC_NEXT},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        CHeldRunner runner;
        m_pSettings->SetAutoStore(1);
        Make(runner);
        // The settings object lives on through the cases, so a case may begin with the value left
        // by the one before. The click is made just where the box differs from the wanted value.
        if (m_pStep->GetCheck(CPmxStepExecution::IDC_HANDLE_SELECTED) != test.nBox)
            Click(CPmxStepExecution::IDC_HANDLE_SELECTED);
        // Auto store is on in each case, so Next saves the session before it starts the run.
        if (test.nSaveBy == CPmxWizard::IDC_NEXT)
            m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
        else
            Click(CPmxStepExecution::IDC_SAVE);

        EXPECT_EQ(test.nBox, m_pStep->GetCheck(CPmxStepExecution::IDC_HANDLE_SELECTED));
        EXPECT_EQ(test.nBox, m_pSettings->GetTargetStructure()->GetHandleSelectedObjects());
        // The option is read from the file by a new settings object; the working settings checked
        // above would hold the value even if it had not been written.
        CPmxSettings reader;
        reader.SetHomeFolder(HomeFolder());
        reader.Load();
        reader.GetSessionNames();
        reader.LoadSession(u"Alpha");
        EXPECT_EQ(test.nBox, reader.GetTargetStructure()->GetHandleSelectedObjects());
        // In the two committed cases a run is still going on and has to end. View and wizard are
        // then reset before the runner, a local of this loop, goes out of scope.
        if (runner.IsRunning())
            runner.EndFromAnotherThread();
        m_pView->RunPosted();
        m_pView.reset();
        m_pWizard.reset();
    }
}

// One name typed over an existing session: the current one, which needs no question, or another,
// which the user may agree or decline to replace.
struct COverwriteCase
{
    const char* pszName;
    const char16_t* pszTyped;
    // The user's answer to the replace question; 0 when none may come.
    int nAnswer;
    bool bSaved;
};

class CPmxStepExecutionOverwriteTest : public CPmxStepExecutionTest, public ::testing::WithParamInterface<COverwriteCase>
{
};

TEST_P(CPmxStepExecutionOverwriteTest, TheCurrentNameIsReplacedSilentlyAnotherOnlyWhenTheUserAgrees)
{
    const COverwriteCase& c = GetParam();
    Make(m_heldRunner);
    ChangeWorkingSource(u"db_changed");
    TypeName(c.pszTyped);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    if (c.nAnswer != 0)
        m_box.Answer(c.nAnswer);
    Click(CPmxStepExecution::IDC_SAVE);

    std::vector<CScriptedMessageBox::CBox> boxes = m_box.GetBoxes();
    // With a question there are two boxes, the question and then the result; without one there is
    // the result alone. The result is therefore the last box either way.
    ASSERT_EQ(c.nAnswer != 0 ? 2u : 1u, boxes.size());
    if (c.nAnswer != 0)
    {
        EXPECT_EQ(CString(u"A saved session named \"") + c.pszTyped + u"\" already exists.\nDo you want to replace it?",
                  boxes[0].strText);
    }
    const CScriptedMessageBox::CBox& last = boxes.back();
    EXPECT_EQ(kSaveCaption, last.strCaption);
    const CString strSavedSource = SavedSource(c.pszTyped);
    if (c.bSaved)
    {
        EXPECT_EQ(CString(u"The session \"") + c.pszTyped + u"\" has been saved.", last.strText);
        EXPECT_EQ(CString(u"test database db_changed"), strSavedSource);
        EXPECT_EQ(CString(c.pszTyped), m_pWizard->GetSessionName());
        EXPECT_TRUE(StepView().m_focus.empty());
        return;
    }
    EXPECT_EQ(CString(u"The session \"") + c.pszTyped + u"\" has not been saved.", last.strText);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), last.nType & MB_ICONMASK);
    // The file keeps the source that SetUp gave it: for "Beta" that is "test database db_Beta",
    // not db_changed.
    EXPECT_EQ(CString(u"test database db_") + c.pszTyped, strSavedSource);
    EXPECT_EQ(CString(), m_pWizard->GetSessionName());
    EXPECT_EQ(CString(u"Alpha"), m_pSettings->GetSessionName());
    // After a refusal the name field gets the focus, ready for another name; after a successful
    // save the focus is not moved.
    EXPECT_EQ((std::vector<UINT>{CPmxStepExecution::IDC_SESSION_NAME}), StepView().m_focus);
}

INSTANTIATE_TEST_SUITE_P(Names, CPmxStepExecutionOverwriteTest,
                         ::testing::Values(COverwriteCase{"TheCurrentName", u"Alpha", 0, true},
                                           COverwriteCase{"AnotherNameAgreed", u"Beta", IDYES, true},
                                           COverwriteCase{"AnotherNameDeclined", u"Beta", IDNO, false}),
                         [](const ::testing::TestParamInfo<COverwriteCase>& overwriteCase) {
                             return std::string(overwriteCase.param.pszName);
                         });

TEST_F(CPmxStepExecutionTest, AFailingSaveSaysWhyUnderTheProgramsCaption)
{
    Make(m_heldRunner);
    const std::filesystem::path folder(SessionsFolder().ToUtf8());
    std::filesystem::remove_all(folder);
    // Dropping the last character, the closing separator, gives the folder's own name to a plain
    // file, so that nothing can be created beneath it. The stream is a temporary and closes at the
    // end of the statement, before the save is tried.
    std::ofstream(folder.string().substr(0, folder.string().size() - 1)) << "not a folder";
    TypeName(u"Gamma");
    Click(CPmxStepExecution::IDC_SAVE);

    ASSERT_LE(1u, m_box.GetCount());
    // Other messages may come before the failure, so the last one is judged.
    const CScriptedMessageBox::CBox box = m_box.GetBoxes().back();
    // Position 0 means that the text begins this way. The length check after it requires some
    // reason to follow, whose wording is left open.
    EXPECT_EQ(0, box.strText.Find(u"The session \"Gamma\" cannot be saved: ")) << box.strText.ToUtf8();
    EXPECT_GT(box.strText.GetLength(), CString(u"The session \"Gamma\" cannot be saved: ").GetLength());
    EXPECT_EQ(kCaption, box.strCaption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.nType & MB_ICONMASK);
    EXPECT_EQ(CString(), m_pWizard->GetSessionName());
}

TEST_F(CPmxStepExecutionTest, AnUnlistableFolderLeavesTheListEmptyAndTheNameAsItWas)
{
    Make(m_heldRunner);
    const std::filesystem::path folder(SessionsFolder().ToUtf8());
    std::filesystem::remove_all(folder);
    std::ofstream(folder.string().substr(0, folder.string().size() - 1)) << "not a folder";
    // Leaving the step and coming back activates it again, and that is when the names are listed.
    // The failure must neither keep the wizard off the step nor clear the name.
    m_pWizard->SetActiveStep(0, FALSE);
    m_pWizard->SetActiveStep(1, FALSE);

    EXPECT_EQ(1, m_pWizard->GetCurrentIndex());
    EXPECT_TRUE(m_pStep->GetControl(CPmxStepExecution::IDC_SESSION_NAME).m_items.empty());
    EXPECT_EQ(CString(u"Alpha"), m_pStep->GetDlgItemText(CPmxStepExecution::IDC_SESSION_NAME));
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(0, m_box.GetBoxes()[0].strText.Find(u"The saved sessions cannot be listed: "));
}

struct CAutoStoreCase
{
    const char* pszName;
    int nAutoStore;
};

class CPmxStepExecutionAutoStoreTest : public CPmxStepExecutionTest, public ::testing::WithParamInterface<CAutoStoreCase>
{
};

TEST_P(CPmxStepExecutionAutoStoreTest, CommitSavesSilentlyBeforeTheLogIsEmptied)
{
    const CAutoStoreCase& c = GetParam();
    CLogNotingConfirm confirm;
    // Takes the place of m_box, so the replace question is answered Yes without being counted
    // there. That lets the test demand zero boxes from m_box: the silent save shows no message of
    // its own.
    m_pSettings->GetSessionManager().SetConfirmPort(&confirm);
    Make(m_heldRunner);
    // The step exists from Make on, so the pointer cannot be set earlier.
    confirm.m_pStep = m_pStep;
    m_pStep->AppendLog(u"the last run's line");
    if (m_pStep->GetCheck(CPmxStepExecution::IDC_AUTO_STORE) != c.nAutoStore)
        Click(CPmxStepExecution::IDC_AUTO_STORE);
    ChangeWorkingSource(u"db_committed");
    // Another existing name: the silent save still asks before replacing it.
    TypeName(u"Beta");

    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);

    // The observer is set by Start alone, so this shows that the run was started with or without a
    // save before it.
    EXPECT_NE(nullptr, m_heldRunner.m_pObserver);
    EXPECT_EQ(CString(), m_pStep->GetDlgItemText(CPmxStepExecution::IDC_LOG));
    EXPECT_EQ(0, m_pStep->GetWrittenCount());
    EXPECT_EQ(0u, m_box.GetCount());
    // The title follows the name the session was saved under, silently or not.
    m_pView->RunPosted();
    EXPECT_EQ(c.nAutoStore != 0 ? CString(u"Beta") : CString(), m_pWizard->GetSessionName());
    if (c.nAutoStore != 0)
    {
        // One entry means one question, and its text shows the old log still in place: the save
        // came first, then the emptying. The line break was added by AppendLog.
        EXPECT_EQ((std::vector<CString>{u"the last run's line\r\n"}), confirm.m_logs);
        EXPECT_EQ(CString(u"test database db_committed"), SavedSource(u"Beta"));
    }
    else
    {
        EXPECT_TRUE(confirm.m_logs.empty());
        EXPECT_EQ(CString(u"test database db_Beta"), SavedSource(u"Beta"));
    }
    // The local confirm object ends with this test while the settings live on until later, so the
    // fixture's box is put back.
    m_pSettings->GetSessionManager().SetConfirmPort(&m_box);
}

INSTANTIATE_TEST_SUITE_P(Settings, CPmxStepExecutionAutoStoreTest,
                         ::testing::Values(CAutoStoreCase{"AutoStore", 1}, CAutoStoreCase{"NoAutoStore", 0}),
                         [](const ::testing::TestParamInfo<CAutoStoreCase>& autoStoreCase) {
                             return std::string(autoStoreCase.param.pszName);
                         });

TEST_F(CPmxStepExecutionTest, WhatTheRunReadsCannotChangeWhileItLasts)
{
    constexpr UINT kLocked[] = {CPmxStepExecution::IDC_SAVE, CPmxStepExecution::IDC_SESSION_NAME,
                                CPmxStepExecution::IDC_AUTO_STORE, CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE,
                                CPmxStepExecution::IDC_HANDLE_SELECTED};
    // Without this, Next would save first and the replaced file or a question could blur what the
    // lock does.
    m_pSettings->SetAutoStore(0);
    Make(m_heldRunner);
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    ASSERT_TRUE(m_heldRunner.IsRunning());

    for (UINT nId : kLocked)
        EXPECT_FALSE(m_pStep->IsControlEnabled(nId)) << nId;
    // Click calls the step directly and so gets past the disabled controls. The step itself must
    // ignore the commands during a run: the options stay as they were, and Save brings no box.
    const int nUpdate = m_pSettings->GetTargetStructure()->GetAutoStructureUpdate();
    Click(CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE);
    Click(CPmxStepExecution::IDC_AUTO_STORE);
    Click(CPmxStepExecution::IDC_SAVE);
    EXPECT_EQ(nUpdate, m_pSettings->GetTargetStructure()->GetAutoStructureUpdate());
    EXPECT_EQ(0, m_pSettings->GetAutoStore());
    EXPECT_EQ(0u, m_box.GetCount());

    m_heldRunner.EndFromAnotherThread();
    // The end was told from another thread; the controls come back when the window serves the
    // calls posted for it.
    m_pView->RunPosted();
    for (UINT nId : kLocked)
        EXPECT_TRUE(m_pStep->IsControlEnabled(nId)) << nId;
    EXPECT_EQ(1, m_owner.m_nEnds);
}

// A run of the real runner whose driver reports many lines and progress as fast as it can.
class CPmxStepExecutionRunTest : public CPmxStepExecutionTest
{
protected:
    static constexpr int kLines = 100000;
    static constexpr int kLinesPerProgress = 1000;

    void SetUp() override
    {
        CPmxStepExecutionTest::SetUp();
        m_pSettings->SetAutoStore(0);
        auto pDriver = std::make_unique<CFakeOperationDriver>([](CFakeOperationDriver& driver) {
            for (int i = 0; i < kLines; ++i)
            {
                driver.Message(CString::FromUtf8("line " + std::to_string(i)));
                if ((i + 1) % kLinesPerProgress == 0)
                    driver.Progress((i + 1) % 10000 / 100, (i + 1) / kLinesPerProgress);
            }
            driver.Progress(100, 100);
            return 0;
        });
        m_pRunner = std::make_unique<CPmxConversionRunner>(*m_pSettings, std::move(pDriver));
        Make(*m_pRunner);
        // Stands for an earlier run. ExpectedLog does not contain it, so the log check fails
        // unless the commit empties the log.
        m_pStep->AppendLog(u"the last run's line");
    }
    void TearDown() override
    {
        // The run's thread reports to the step, so it must have finished before the base class
        // destroys the wizard. The runner is still empty if SetUp broke off early.
        if (m_pRunner)
            m_pRunner->Wait();
        CPmxStepExecutionTest::TearDown();
    }

    static CString ExpectedLog()
    {
        std::u16string strAll;
        for (int i = 0; i < kLines; ++i)
            strAll += CString::FromUtf8("line " + std::to_string(i) + "\r\n").GetString();
        return CString(strAll.c_str());
    }

    void ExpectTheWholeRunShown()
    {
        const CString strExpected = ExpectedLog();
        // A plain comparison keeps a mismatch from printing both texts. They are long: 100000
        // lines of 7 fixed characters plus 488890 digits make 1188890 characters.
        EXPECT_TRUE(m_pStep->GetDlgItemText(CPmxStepExecution::IDC_LOG) == strExpected);
        EXPECT_EQ(strExpected.GetLength(), m_pStep->GetWrittenCount());
        EXPECT_EQ(100, m_pStep->GetControl(CPmxStepExecution::IDC_OPERATION).m_nPos);
        EXPECT_EQ(100, m_pStep->GetControl(CPmxStepExecution::IDC_TOTAL).m_nPos);
        // The navigation came back once the last line was shown.
        EXPECT_EQ(1, m_owner.m_nEnds);
        // The count noted by the owner equals the full length, so the end was told after the last
        // flush and not while lines were still waiting.
        EXPECT_EQ(strExpected.GetLength(), m_owner.m_nWrittenAtEnd);
        EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_BACK));
        EXPECT_TRUE(m_pStep->IsControlEnabled(CPmxStepExecution::IDC_SAVE));
        // A flush timer still set here would go on firing after the run.
        EXPECT_TRUE(StepView().m_timers.empty());
    }

    std::unique_ptr<CPmxConversionRunner> m_pRunner;
};

TEST_F(CPmxStepExecutionRunTest, ARunEndsWithoutTheWindowAndItsReportsWaitInOneCall)
{
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    // The window serves nothing meanwhile: the run must not wait for it.
    m_pRunner->Wait();
    // The 0 is what the driver's function returned. Getting here at all shows that the run did not
    // block on the window, since RunPosted has not been called yet.
    EXPECT_EQ(0, m_pRunner->GetResult());

    // One flush, the step's end and the wizard's end.
    EXPECT_EQ(3u, m_pView->PostedCount());
    m_pView->RunPosted();
    ExpectTheWholeRunShown();
}

TEST_F(CPmxStepExecutionRunTest, AWindowServingTheRunMeanwhileGetsItInBatches)
{
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    int nPosts = 0;
    int nTimerCalls = 0;
    // The GUI thread's loop: queued calls, and the flush timer while it is set.
    while (m_pRunner->IsRunning())
    {
        // RunPosted gives the number of calls it served, which is summed up to measure how often
        // the run had to post.
        nPosts += m_pView->RunPosted();
        // The fake view notes timers but does not fire them, so the loop plays the timer itself,
        // about once in 10 milliseconds and just while the step has it set.
        if (StepView().m_timers.count(CPmxStepExecution::IDT_FLUSH) != 0)
        {
            m_pStep->OnTimer(CPmxStepExecution::IDT_FLUSH);
            ++nTimerCalls;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pRunner->Wait();
    // Calls posted between the loop's last round and the end of the run are still queued, the ends
    // among them.
    nPosts += m_pView->RunPosted();

    ExpectTheWholeRunShown();
    // Posts come only after the timer found nothing to show: never more than its calls and the
    // ends.
    EXPECT_LE(nPosts, nTimerCalls + 3);
    EXPECT_LT(nPosts * 10, kLines);
}

// The warnings a run tells from its threads stand in the window's log as their own lines, among
// the run's messages in the order they came.
TEST_F(CPmxStepExecutionTest, TheWarningsOfARunStandInTheWindowsLog)
{
    m_pSettings->SetAutoStore(0);
    CPmxConversionRunner runner(*m_pSettings, std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"warnings")));
    Make(runner);
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    // The whole run finishes before the window is served, so its lines have to keep their order
    // while they wait.
    runner.Wait();
    m_pView->RunPosted();

    EXPECT_EQ(0, runner.GetResult());
    // The log is compared as a whole, which checks the order, the \r\n after each line and that
    // nothing stands between the driver's messages and the warnings.
    EXPECT_EQ(CString(u"Process started.\r\n"
                      u"Warning: The view \"v1\" is left out: its source \"t9\" is not among the selected tables and views.\r\n"
                      u"Warning: The key pk_staff of table staff is left out.\r\n"
                      u"Warning: The column staff.photo becomes BLOB(2G).\r\n"
                      u"Process finished.\r\n"),
              m_pStep->GetDlgItemText(CPmxStepExecution::IDC_LOG));
}
} // namespace
