/*
 * Drives the wizard's Sessions step without a real window and checks what it lists, which session
 * it keeps chosen, and where the wizard goes when one of its buttons is used. A test saves its
 * sessions first and then calls Make(), because the step reads its list when it becomes the
 * current one. Selections and commands are handed to the step directly, questions and error boxes
 * go to the scripted message box, and a move of the wizard waits in the fake view until
 * RunPosted() carries it out. The parameterised tests take their cases from the tables that follow
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/CFormStep.h"
#include "gui/CIdleRunner.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "gui/CQuietWizardOwner.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "runner/IPmxRunner.h"
#include "gui/wizard/IPmxWizardOwner.h"

namespace
{
// The Sessions step in a wizard whose steps stand where the main window puts them: Welcome,
// Sessions, Source, Destination, Customization, Execution; the sessions of the test kind are
// saved in the fixture's folder.
class CPmxStepSessionsTest : public CShellSessionFixture
{
protected:
    static constexpr int kSourceIndex = 2;
    static constexpr int kExecutionIndex = 5;

    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        // Made once the fixture has pointed the settings file at its own folder.
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        // Questions the session manager asks before a removal go to the scripted box, so a test
        // decides the answer beforehand.
        m_pSettings->GetSessionManager().SetConfirmPort(&m_box);
    }
    void TearDown() override
    {
        // The view was made from a reference to the wizard and the wizard from one to the
        // settings, so they go in that order. The confirm port is cleared because m_box is
        // declared after m_pSettings and so is destroyed before it; the manager would otherwise be
        // left with a dangling pointer.
        m_pView.reset();
        m_pWizard.reset();
        m_pSettings->GetSessionManager().SetConfirmPort(nullptr);
        CShellSessionFixture::TearDown();
    }

    // Saves each session with its own source database and a kept table selection.
    void SaveSessions(const std::vector<const char16_t*>& names)
    {
        // "Alpha" gets the source db_Alpha and the destination script_Alpha, so a text shown by
        // the step tells both which session it came from and which side it belongs to.
        for (const char16_t* pszName : names)
            SaveSession(pszName, CString(u"db_") + pszName, CString(u"script_") + pszName);
    }

    // The wizard with or without a Source step; the Sessions step is made current.
    void Make(bool bWithSource = true)
    {
        m_pWizard = std::make_unique<CPmxWizard>(*m_pSettings, m_runner, m_deployment, nullptr, m_owner);
        m_pView = std::make_unique<CFakeDialogView>(*m_pWizard);
        m_pWizard->OnInitDialog();
        CPmxWizard* pWizard = m_pWizard.get();
        m_pWizard->AddStep(std::make_unique<CFormStep>(m_pSettings.get(), 300, pWizard));
        auto pSessions = std::make_unique<CPmxStepSessions>(m_pSettings.get(), pWizard);
        // The wizard takes ownership on the next line, so the plain pointer is taken first; it
        // stays valid as long as m_pWizard lives.
        m_pStep = pSessions.get();
        m_pWizard->AddStep(std::move(pSessions));
        for (UINT nTemplate : {400u, 450u, 500u})
        {
            // Template 400 is the Source step. Leaving it out moves each later step down by one,
            // so Execution stands at index 4 instead of 5.
            if (nTemplate != 400 || bWithSource)
                m_pWizard->AddStep(std::make_unique<CFormStep>(m_pSettings.get(), nTemplate, pWizard));
        }
        m_pWizard->AddStep(std::make_unique<CPmxStepExecution>(m_pSettings.get(), pWizard));
        m_pWizard->CreateStepButtons();
        // Making the step current is what fills its list, so sessions must be saved before this
        // call to be seen without a second activation.
        m_pWizard->SetActiveStep(1, FALSE);
    }

    // Picks an entry as a user would: it looks for the exact text, stores the index and then calls
    // the selection handler itself. When the name is missing, FAIL() marks the test as failed but
    // returns only from this helper, so the calling test still runs on.
    void Choose(const CString& strName)
    {
        const auto& items = m_pStep->GetControl(CPmxStepSessions::IDC_SESSIONS).m_items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
        {
            if (items[i].strText == strName)
            {
                m_pStep->StoreCurSel(CPmxStepSessions::IDC_SESSIONS, i);
                m_pStep->OnSelChange(CPmxStepSessions::IDC_SESSIONS);
                return;
            }
        }
        FAIL() << "no entry " << strName.ToUtf8();
    }

    std::vector<CString> Entries() const
    {
        std::vector<CString> names;
        for (const auto& item : m_pStep->GetControl(CPmxStepSessions::IDC_SESSIONS).m_items)
            names.push_back(item.strText);
        return names;
    }

    CString Text(UINT nId) const { return m_pStep->GetDlgItemText(nId); }
    // Deletes the file behind the step's back: the manager is asked only for the file's name, so
    // the entry stays in the list while its session can no longer be read.
    void RemoveFile(const CString& strName)
    {
        const CString strFile = m_pSettings->GetSessionManager().GetSessionFileName(strName);
        // An empty name would make the path below that of the sessions folder itself, so the
        // helper stops here.
        ASSERT_FALSE(strFile.IsEmpty());
        std::filesystem::remove(std::filesystem::path((SessionsFolder() + strFile).ToUtf8()));
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    CPmxDeployment m_deployment;
    CIdleRunner m_runner;
    CQuietWizardOwner m_owner;
    CScriptedMessageBox m_box;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CFakeDialogView> m_pView;
    // Points into the wizard's own steps and is not owned here; Make() sets it, so no helper that
    // uses it may run earlier.
    CPmxStepSessions* m_pStep = nullptr;
};

TEST_F(CPmxStepSessionsTest, ShowsTheListAndTheChosenSessionsConnections)
{
    SaveSessions({u"Alpha", u"Beta", u"Gamma"});
    Make();

    EXPECT_EQ((std::vector<CString>{u"Alpha", u"Beta", u"Gamma"}), Entries());
    // No session is loaded, so the first entry is the chosen one and its connections are shown
    // without any click.
    EXPECT_EQ(CString(u"Alpha"), m_pStep->GetChosenName());
    EXPECT_EQ(CString(u"test database db_Alpha"), Text(CPmxStepSessions::IDC_SOURCE_TEXT));
    EXPECT_EQ(CString(u"test database script_Alpha"), Text(CPmxStepSessions::IDC_DESTINATION_TEXT));
    Choose(u"Gamma");
    EXPECT_EQ(CString(u"test database db_Gamma"), Text(CPmxStepSessions::IDC_SOURCE_TEXT));
    EXPECT_EQ(CString(u"test database script_Gamma"), Text(CPmxStepSessions::IDC_DESTINATION_TEXT));
    EXPECT_EQ(0u, m_box.GetCount());
}

TEST_F(CPmxStepSessionsTest, ActivationChoosesTheCurrentSession)
{
    SaveSessions({u"Alpha", u"Beta", u"Gamma"});
    m_pSettings->GetSessionNames();
    // Loaded before the step is first shown: the step must then choose Beta, the second entry, and
    // not fall back on the first.
    m_pSettings->LoadSession(u"Beta");
    Make();
    EXPECT_EQ(CString(u"Beta"), m_pStep->GetChosenName());
    EXPECT_EQ(CString(u"test database db_Beta"), Text(CPmxStepSessions::IDC_SOURCE_TEXT));
}

// One change of the list and the choice expected after it. The expected name is used twice, for
// the chosen entry and, behind "db_", for the source text, so a case also fails when the choice
// moves but the shown connections don't.
struct CRefreshCase
{
    const char* pszName;
    std::vector<const char16_t*> saved;
    const char16_t* pszChosen;
    // Removed by the step's Remove (confirmed), or, when pszAdded is set, another session
    // saved meanwhile and the step shown again.
    const char16_t* pszRemoved;
    // Null selects the removal; otherwise pszRemoved is null and is not read.
    const char16_t* pszAdded;
    const char16_t* pszExpected;
};

class CPmxStepSessionsRefreshTest : public CPmxStepSessionsTest, public ::testing::WithParamInterface<CRefreshCase>
{
};

TEST_P(CPmxStepSessionsRefreshTest, KeepsTheChoiceAsTheListChanges)
{
    const CRefreshCase& c = GetParam();
    SaveSessions(c.saved);
    Make();
    Choose(c.pszChosen);
    if (c.pszAdded != nullptr)
    {
        SaveSessions({c.pszAdded});
        // Leaving and entering the step again makes it read the list anew, which is how the added
        // session gets in.
        m_pWizard->SetActiveStep(0, FALSE);
        m_pWizard->SetActiveStep(1, FALSE);
    }
    else
    {
        // The answer is queued before the command, because the question is asked while the command
        // is being handled.
        m_box.Answer(IDYES);
        m_pStep->OnCommand(CPmxStepSessions::IDC_DELETE);
        ASSERT_EQ(1u, m_box.GetCount());
        EXPECT_EQ(CString(u"Do you want to delete the saved session \"") + c.pszRemoved + u"\"?", m_box.GetBoxes()[0].strText);
    }

    EXPECT_EQ(CString(c.pszExpected), m_pStep->GetChosenName());
    EXPECT_EQ(CString(u"test database db_") + c.pszExpected, Text(CPmxStepSessions::IDC_SOURCE_TEXT));
    for (UINT nId : {CPmxStepSessions::IDC_LOAD, CPmxStepSessions::IDC_LOAD_AND_RUN, CPmxStepSessions::IDC_DELETE})
        EXPECT_TRUE(m_pStep->IsControlEnabled(nId)) << nId;
}

// Removing Beta at index 1 of three leaves Gamma at index 1, and Gamma is chosen. Removing Gamma
// at index 2 leaves no index 2, so the new last entry, Beta, is chosen. When Alpha is added before
// Beta and Gamma, Gamma moves from index 1 to 2 and must stay chosen, so the choice has to follow
// the name and not the position.
INSTANTIATE_TEST_SUITE_P(
    Lists, CPmxStepSessionsRefreshTest,
    ::testing::Values(
        CRefreshCase{"RemovedEntrysNeighbourTakesItsPlace", {u"Alpha", u"Beta", u"Gamma"}, u"Beta", u"Beta", nullptr, u"Gamma"},
        CRefreshCase{"RemovingTheLastEntryChoosesTheNewLast", {u"Alpha", u"Beta", u"Gamma"}, u"Gamma", u"Gamma", nullptr, u"Beta"},
        CRefreshCase{"RemovingTheFirstEntryChoosesTheNext", {u"Alpha", u"Beta"}, u"Alpha", u"Alpha", nullptr, u"Beta"},
        CRefreshCase{"TheChosenEntryIsFollowedWhenAnotherComesBefore", {u"Beta", u"Gamma"}, u"Gamma", nullptr, u"Alpha", u"Gamma"},
        CRefreshCase{"AnEntryStartingWithTheRemovedNameInAnotherCaseIsChosen", {u"Alpha", u"Beta", u"beta copy", u"Gamma"}, u"Beta", u"Beta", nullptr, u"beta copy"}),
    [](const ::testing::TestParamInfo<CRefreshCase>& refreshCase) { return std::string(refreshCase.param.pszName); });

TEST_F(CPmxStepSessionsTest, RemovingTheLastSessionEmptiesTheStep)
{
    SaveSessions({u"Only"});
    Make();
    ASSERT_EQ(CString(u"test database db_Only"), Text(CPmxStepSessions::IDC_SOURCE_TEXT));
    m_box.Answer(IDYES);
    m_pStep->OnCommand(CPmxStepSessions::IDC_DELETE);

    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(CString(), m_pStep->GetChosenName());
    EXPECT_EQ(CString(), Text(CPmxStepSessions::IDC_SOURCE_TEXT));
    EXPECT_EQ(CString(), Text(CPmxStepSessions::IDC_DESTINATION_TEXT));
    // These three act on a chosen session and need one; New does not, so it stays enabled on an
    // empty list.
    for (UINT nId : {CPmxStepSessions::IDC_LOAD, CPmxStepSessions::IDC_LOAD_AND_RUN, CPmxStepSessions::IDC_DELETE})
        EXPECT_FALSE(m_pStep->IsControlEnabled(nId)) << nId;
    EXPECT_TRUE(m_pStep->IsControlEnabled(CPmxStepSessions::IDC_NEW));
    // A greyed button takes no command.
    m_pStep->OnCommand(CPmxStepSessions::IDC_LOAD);
    // RunPosted() finding nothing to run shows that the disabled Load did not ask for a move.
    EXPECT_EQ(0u, m_pView->RunPosted());
}

TEST_F(CPmxStepSessionsTest, DeclinedRemovalKeepsTheSession)
{
    SaveSessions({u"Alpha", u"Beta"});
    Make();
    Choose(u"Beta");
    m_box.Answer(IDNO);
    m_pStep->OnCommand(CPmxStepSessions::IDC_DELETE);
    EXPECT_EQ((std::vector<CString>{u"Alpha", u"Beta"}), Entries());
    EXPECT_EQ(CString(u"Beta"), m_pStep->GetChosenName());
}

// One button and its outcome. For New the last two values are not read, because the test returns
// before it compares them.
struct CGoCase
{
    const char* pszName;
    UINT nCommand;
    bool bWithSource;
    // Where the wizard lands (-1: it stays on Sessions) and the target's kept selection flag.
    int nLanding;
    int nHandleSelected;
    // The name in the wizard's title after a load (a new session's title names it).
    const char16_t* pszWizardName;
};

class CPmxStepSessionsGoTest : public CPmxStepSessionsTest, public ::testing::WithParamInterface<CGoCase>
{
};

TEST_P(CPmxStepSessionsGoTest, LandsOnTheStepItMeans)
{
    const CGoCase& c = GetParam();
    SaveSessions({u"Alpha", u"Beta"});
    // Beta is saved as the Execution step saves it: keeping its table selection.
    m_pSettings->GetSessionNames();
    m_pSettings->LoadSession(u"Beta");
    m_pSettings->GetTargetStructure()->SetHandleSelectedObjects(TRUE);
    ASSERT_TRUE(m_pSettings->SaveSession(u"Beta", FALSE));
    // Starting a new session drops Beta from memory, so the selection flag checked at the end can
    // only have come from the saved session.
    m_pSettings->NewSession();
    Make(c.bWithSource);
    Choose(u"Beta");

    m_pStep->OnCommand(c.nCommand);
    // The wizard moves once the step's handler has returned.
    EXPECT_EQ(1, m_pWizard->GetCurrentIndex());
    m_pView->RunPosted();

    const int nStayed = 1;
    EXPECT_EQ(c.nLanding < 0 ? nStayed : c.nLanding, m_pWizard->GetCurrentIndex());
    // A new session has no connection or target yet, so its checks end with a return before the
    // lines below, which read both.
    if (c.nCommand == CPmxStepSessions::IDC_NEW)
    {
        // The title names the new session, never the one worked on before.
        EXPECT_EQ(m_pSettings->GetSessionName(), m_pWizard->GetSessionName());
        EXPECT_EQ(nullptr, m_pSettings->GetTargetStructure());
        EXPECT_EQ(nullptr, m_pSettings->GetSourceConnection());
        // A result of 0 means the name begins with this text; what follows the bracket is left
        // open.
        EXPECT_EQ(0, m_pSettings->GetSessionName().Find(u"New session ["));
        return;
    }
    EXPECT_EQ(CString(c.pszWizardName), m_pWizard->GetSessionName());
    EXPECT_EQ(CString(u"Beta"), m_pSettings->GetSessionName());
    EXPECT_EQ(CString(u"db_Beta"), m_pSettings->GetSourceConnection()->GetDatabaseName());
    ASSERT_NE(nullptr, m_pSettings->GetTargetStructure());
    EXPECT_EQ(c.nHandleSelected, m_pSettings->GetTargetStructure()->GetHandleSelectedObjects());
    EXPECT_EQ(0u, m_box.GetCount());
}

// Without a Source step the order is Welcome 0, Sessions 1, Destination 2, Customization 3,
// Execution 4, so Load and Run lands on 4. New and Load have no step to go to and stay on 1, yet
// the session is still made or loaded, as the checks on the settings show.
INSTANTIATE_TEST_SUITE_P(
    Commands, CPmxStepSessionsGoTest,
    ::testing::Values(CGoCase{"NewGoesToTheSourceStep", CPmxStepSessions::IDC_NEW, true, 2, 0, nullptr},
                      CGoCase{"LoadGoesToTheSourceStepKeepingTheSessionsTableOption", CPmxStepSessions::IDC_LOAD, true, 2, 1, u"Beta"},
                      CGoCase{"LoadAndRunGoesToTheExecutionStepKeepingTheSelection", CPmxStepSessions::IDC_LOAD_AND_RUN, true, 5, 1, u"Beta"},
                      CGoCase{"LoadAndRunFindsTheExecutionStepWhereverItIs", CPmxStepSessions::IDC_LOAD_AND_RUN, false, 4, 1, u"Beta"},
                      CGoCase{"NewStaysWithoutASourceStep", CPmxStepSessions::IDC_NEW, false, -1, 0, nullptr},
                      CGoCase{"LoadStaysWithoutASourceStep", CPmxStepSessions::IDC_LOAD, false, -1, 1, u"Beta"}),
    [](const ::testing::TestParamInfo<CGoCase>& goCase) { return std::string(goCase.param.pszName); });

struct CFailureCase
{
    const char* pszName;
    // What breaks: "file" removes Beta's file behind the list, "folder" puts a plain file where
    // the sessions folder was.
    const char* pszBreak;
    // 0 stands for a change of the selection and 1 for leaving the step and coming back; other
    // values are the identifier of the button to press.
    UINT nCommand;
    // Only the beginning of the box's text, so a case can leave out the reason that follows the
    // colon.
    const char16_t* pszText;
};

class CPmxStepSessionsFailureTest : public CPmxStepSessionsTest, public ::testing::WithParamInterface<CFailureCase>
{
};

TEST_P(CPmxStepSessionsFailureTest, SaysWhatFailedAndStays)
{
    const CFailureCase& c = GetParam();
    SaveSessions({u"Alpha", u"Beta"});
    Make();
    if (std::string(c.pszBreak) == "file")
    {
        RemoveFile(u"Beta");
    }
    else
    {
        const std::filesystem::path folder(SessionsFolder().ToUtf8());
        std::filesystem::remove_all(folder);
        // The sessions folder's path ends in a separator; cutting the last character gives the
        // name a plain file can take. The folder has to be removed first, or the file could not be
        // created under that name.
        std::ofstream(folder.string().substr(0, folder.string().size() - 1)) << "not a folder";
    }
    const auto& items = m_pStep->GetControl(CPmxStepSessions::IDC_SESSIONS).m_items;
    // Selects the last entry, Beta at index 1, without calling the handler. Choose() would call
    // it, and with the file gone that alone brings up an error box before the command under test.
    m_pStep->StoreCurSel(CPmxStepSessions::IDC_SESSIONS, static_cast<int>(items.size()) - 1);

    if (c.nCommand == 0)
        m_pStep->OnSelChange(CPmxStepSessions::IDC_SESSIONS);
    else if (c.nCommand == 1)
    {
        m_pWizard->SetActiveStep(0, FALSE);
        m_pWizard->SetActiveStep(1, FALSE);
    }
    else
    {
        // A removal is confirmed first.
        m_box.Answer(IDYES);
        m_pStep->OnCommand(c.nCommand);
    }
    // Any move that was asked for is carried out here, so finding index 1 afterwards means that
    // the wizard really stayed.
    m_pView->RunPosted();

    ASSERT_LE(1u, m_box.GetCount());
    // A removal shows its question first and the error after it, so the last box is the one to
    // compare.
    const CScriptedMessageBox::CBox box = m_box.GetBoxes().back();
    EXPECT_EQ(0, box.strText.Find(c.pszText)) << box.strText.ToUtf8();
    EXPECT_EQ(CString(u"Morvale x86 for MSSQL & DB2 2.1.5"), box.strCaption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), box.nType & MB_ICONMASK);
    EXPECT_EQ(1, m_pWizard->GetCurrentIndex());
    // A failed load must not put the session's name in the wizard's title.
    EXPECT_EQ(CString(), m_pWizard->GetSessionName());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CPmxStepSessionsFailureTest,
    ::testing::Values(
        CFailureCase{"ConnectionsOfAVanishedSession", "file", 0,
                     u"The connections of the session \"Beta\" cannot be read: There is no saved session named \"Beta\"."},
        CFailureCase{"ListInAFolderThatIsNoFolder", "folder", 1, u"The saved sessions cannot be listed: "},
        CFailureCase{"LoadOfAVanishedSession", "file", CPmxStepSessions::IDC_LOAD,
                     u"The session \"Beta\" cannot be loaded: "},
        CFailureCase{"LoadAndRunOfAVanishedSession", "file", CPmxStepSessions::IDC_LOAD_AND_RUN,
                     u"The session \"Beta\" cannot be loaded: "},
        CFailureCase{"RemovalOfAVanishedSession", "file", CPmxStepSessions::IDC_DELETE,
                     u"The session \"Beta\" cannot be deleted: "}),
    [](const ::testing::TestParamInfo<CFailureCase>& failureCase) { return std::string(failureCase.param.pszName); });

// Looks at the step itself after a failed listing: Alpha was listed and chosen before, and neither
// its entry nor its connection text may remain, which also leaves Load with nothing to act on.
TEST_F(CPmxStepSessionsTest, AFailedListLeavesTheStepEmpty)
{
    SaveSessions({u"Alpha"});
    Make();
    const std::filesystem::path folder(SessionsFolder().ToUtf8());
    std::filesystem::remove_all(folder);
    std::ofstream(folder.string().substr(0, folder.string().size() - 1)) << "not a folder";
    m_pWizard->SetActiveStep(0, FALSE);
    m_pWizard->SetActiveStep(1, FALSE);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(CString(), Text(CPmxStepSessions::IDC_SOURCE_TEXT));
    EXPECT_FALSE(m_pStep->IsControlEnabled(CPmxStepSessions::IDC_LOAD));
}
} // namespace
