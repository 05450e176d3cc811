/*
 * Drives the new-task dialog control by control and checks the messages, end codes and scheduler
 * state that result. Open builds a fresh dialog and fake view over the bench's manager, the
 * helpers store a value in a control and then send the page its change notification, and PressOK
 * sends the OK command. Outcomes are read from the scripted message box, the view's end results
 * and the manager, which is refreshed before its tasks are counted. Refusals are checked by
 * comparing a Snapshot taken before with one taken after.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/scheduler/CSessionDialog.h"
#include "gui/scheduler/CWizardDialog.h"
#include "manager/CSchedulerManager.h"
#include "CSchedulerGuiBench.h"

namespace
{
// The task dialog in new mode over the bench's manager, its Session page made by the dialog.
class CWizardDialogNewTest : public CSchedulerGuiBench
{
protected:
    void TearDown() override
    {
        // The dialog was built on the bench's manager, ports and settings, so it has to be gone
        // before the base's teardown runs.
        Close();
        CSchedulerGuiBench::TearDown();
    }
    void Close()
    {
        // The view refers to the dialog, so it goes first. Resetting empty pointers does nothing,
        // which lets Open call this on first use too.
        m_pView.reset();
        m_pDialog.reset();
    }
    void Open()
    {
        // Tests with case tables open repeatedly. Without this, assigning the new dialog would
        // destroy the old one while the old view still referred to it.
        Close();
        m_pDialog = std::make_unique<CWizardDialog>(*m_pManager, *m_pPorts, CWizardDialog::MODE_NEW, CString(),
                                                    m_pSettings.get(), nullptr);
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        m_pDialog->OnInitDialog();
        // The index as other programs left it after the session manager rewrote it for the page.
        if (!m_sessionIndex.empty())
            WriteSessionIndex(m_sessionIndex);
    }
    CSessionDialog& Page() { return m_pDialog->GetSessionPage(); }
    void ChooseProduct()
    {
        // Storing the selection only sets the control; the notification makes the page react.
        // Index 0 is the sole product, as the first test asserts. Choosing it again reads the
        // session index anew.
        Page().StoreCurSel(CSessionDialog::IDC_PRODUCT, 0);
        Page().OnSelChange(CSessionDialog::IDC_PRODUCT);
    }
    void ChooseSession(const CString& strName)
    {
        // The control works with positions, so the name is looked up among the listed items; the
        // first match wins. An unlisted name records a failure but does not stop the test, and the
        // selection stays as it was.
        const CPmxControlState& state = Page().GetControl(CSessionDialog::IDC_SESSION);
        for (std::size_t i = 0; i < state.m_items.size(); ++i)
        {
            if (state.m_items[i].strText == strName)
            {
                Page().StoreCurSel(CSessionDialog::IDC_SESSION, static_cast<int>(i));
                Page().OnSelChange(CSessionDialog::IDC_SESSION);
                return;
            }
        }
        ADD_FAILURE() << "no session " << strName.ToUtf8();
    }
    void TypeName(const CString& strName)
    {
        Page().StoreText(CSessionDialog::IDC_TASK_NAME, strName);
        Page().OnEditChange(CSessionDialog::IDC_TASK_NAME);
    }
    std::string Name() { return Page().GetDlgItemText(CSessionDialog::IDC_TASK_NAME).ToUtf8(); }
    std::string Path() { return Page().GetDlgItemText(CSessionDialog::IDC_SCRIPT_PATH).ToUtf8(); }
    // The pieces are joined without a separator, so ScriptsFolder must end in one: "Backup" gives
    // that folder followed by "Backup.sh".
    std::string Script(const std::string& strTask) const { return ScriptsFolder().ToUtf8() + strTask + ".sh"; }
    void PressOK() { m_pDialog->OnCommand(CWizardDialog::IDC_OK); }
    // Empty as long as the dialog has not ended, so an empty result means it stayed open.
    std::vector<int> Ends() const { return m_pView->m_endResults; }

    // Must be set before Open, which writes it only after the dialog has initialised. Left empty,
    // the index on disk is not touched, as the test with a really saved session needs.
    std::vector<std::string> m_sessionIndex;
    std::unique_ptr<CWizardDialog> m_pDialog;
    // Declared after the dialog, so that it is destroyed first even if Close never ran.
    std::unique_ptr<CFakeDialogView> m_pView;
};

TEST_F(CWizardDialogNewTest, OpensWithTheSessionTabAloneAndNoApply)
{
    m_sessionIndex = {"Daily"};
    Open();
    EXPECT_EQ(m_pDialog->GetTitle().ToUtf8(), "New task");
    EXPECT_EQ(m_pDialog->GetTabs().GetCount(), 1);
    EXPECT_EQ(m_pDialog->GetTabs().GetPage(0), &Page());
    EXPECT_FALSE(m_pDialog->IsControlVisible(CWizardDialog::IDC_APPLY));
    EXPECT_TRUE(Page().GetControl(CSessionDialog::IDC_SCRIPT_PATH).m_bReadOnly);
    const CPmxControlState& product = Page().GetControl(CSessionDialog::IDC_PRODUCT);
    ASSERT_EQ(product.m_items.size(), 1U);
    EXPECT_EQ(product.m_items[0].strText.ToUtf8(), "Morvale x86 for MSSQL & DB2");
}

TEST_F(CWizardDialogNewTest, TheProductReadsTheSessionIndexOfTheSettingsSessionsFolder)
{
    m_sessionIndex = {"Daily", "Nightly copy"};
    Open();
    ChooseProduct();
    const CPmxControlState& sessions = Page().GetControl(CSessionDialog::IDC_SESSION);
    ASSERT_EQ(sessions.m_items.size(), 2U);
    EXPECT_EQ(sessions.m_items[0].strText.ToUtf8(), "Daily");
    EXPECT_EQ(sessions.m_items[1].strText.ToUtf8(), "Nightly copy");
    // With the file gone, a second choice of the same product must empty the list; sessions
    // remembered from the first reading would show here.
    std::filesystem::remove(SessionsFolder().ToUtf8() + "Sessions.txt");
    ChooseProduct();
    EXPECT_TRUE(Page().GetControl(CSessionDialog::IDC_SESSION).m_items.empty());
}

TEST_F(CWizardDialogNewTest, TheNameFollowsTheChosenSessionUntilTheUserTypesOne)
{
    m_sessionIndex = {"Daily", "Nightly/copy\x01"};
    Open();
    ChooseProduct();
    ChooseSession(u"Nightly/copy\x01");
    // The slash and the control character each become an underscore, so "Nightly/copy\x01" turns
    // into "Nightly_copy_" inside the "[Morvale__" and "]" of the default name.
    EXPECT_EQ(Name(), "[Morvale__Nightly_copy_]");
    EXPECT_EQ(Path(), Script("[Morvale__Nightly_copy_]"));
    // Still the default of the session chosen before: it follows the new choice.
    ChooseSession(u"Daily");
    EXPECT_EQ(Name(), "[Morvale__Daily]");
    EXPECT_EQ(Path(), Script("[Morvale__Daily]"));
    // From here on the name is the user's: the next choice of a session must leave both the name
    // and the path alone.
    TypeName(u"Backup");
    EXPECT_EQ(Path(), Script("Backup"));
    ChooseSession(u"Nightly/copy\x01");
    EXPECT_EQ(Name(), "Backup");
    EXPECT_EQ(Path(), Script("Backup"));
    // An empty name gives an empty path, not a bare ".sh" in the scripts folder.
    TypeName(u"");
    EXPECT_EQ(Path(), "");
}

TEST_F(CWizardDialogNewTest, RefusedNamesMakeNothing)
{
    const struct
    {
        const char16_t* pszName;
        const char* pszMessageStart;
        // Empty where the dialog stays open for another try; the two bare prefixes end it with
        // IDCANCEL after the message.
        std::vector<int> ends;
    } cases[] = {
        {u"", "You should fill in Task name or select saved session.", {}},
        {u"Converting_", "\"Converting_\" and \"Synchronization_\" only begin a task name", {IDCANCEL}},
        {u"Synchronization_", "\"Converting_\" and \"Synchronization_\" only begin a task name", {IDCANCEL}},
        {u"a/b", "The task name \"a/b\" cannot be used: ", {}},
    };
    m_sessionIndex = {"Daily"};
    // An existing task gives the before and after snapshots something that a refused name could
    // damage.
    MakeTask(u"Kept");
    const std::string strBefore = Snapshot();
    for (const auto& test : cases)
    {
        SCOPED_TRACE(CString(test.pszName).ToUtf8());
        // A new dialog for each case, since some cases end theirs.
        Open();
        ChooseProduct();
        // A session is chosen first so that only the name is at fault. For the empty case this
        // fills in the default name, which TypeName then clears.
        ChooseSession(u"Daily");
        TypeName(test.pszName);
        // The message box is shared by all cases and keeps its texts, so each case counts from
        // here.
        const size_t nBoxes = m_box.GetCount();
        PressOK();
        ASSERT_EQ(m_box.GetCount(), nBoxes + 1);
        // A search limited to position 0 is a starts-with test; the rest of the message is left
        // open.
        EXPECT_EQ(m_box.GetTexts().back().rfind(test.pszMessageStart, 0), 0U) << m_box.GetTexts().back();
        EXPECT_EQ(Ends(), test.ends);
        EXPECT_EQ(Snapshot(), strBefore);
        EXPECT_TRUE(m_pDialog->GetCreatedTaskName().IsEmpty());
    }
}

TEST_F(CWizardDialogNewTest, ANameWithoutASessionStays)
{
    m_sessionIndex = {"Daily"};
    Open();
    TypeName(u"Backup");
    PressOK();
    // A typed name does not replace the session: the message is the same as for an empty name, and
    // the dialog stays open.
    EXPECT_EQ(m_box.GetTexts(), std::vector<std::string>{"You should fill in Task name or select saved session."});
    EXPECT_TRUE(Ends().empty());
    EXPECT_FALSE(m_pManager->TaskExists(u"Backup"));
}

TEST_F(CWizardDialogNewTest, OKMakesTheTaskWithItsScriptInTheHomeFolder)
{
    // A saved session, listed as the page opens.
    SaveSession(u"Daily", u"db_Daily", u"script_Daily");
    Open();
    // No product is chosen here, because the list is already filled when the page opens.
    ChooseSession(u"Daily");
    PressOK();
    EXPECT_EQ(m_box.GetCount(), 0U);
    EXPECT_EQ(Ends(), std::vector<int>{IDOK});
    EXPECT_EQ(m_pDialog->GetCreatedTaskName().ToUtf8(), "[Morvale__Daily]");
    m_pManager->Refresh();
    ASSERT_EQ(m_pManager->GetTasks().size(), 1U);
    const CSchedulerTask& task = m_pManager->GetTasks()[0];
    // The manager's task name carries ".job", while the dialog reports the created name without
    // it.
    EXPECT_EQ(task.GetName().ToUtf8(), "[Morvale__Daily].job");
    EXPECT_EQ(task.GetTexts().strApplication.ToUtf8(), Script("[Morvale__Daily]"));
    EXPECT_EQ(task.GetTexts().strWorkingDirectory, HomeFolder());
    const std::string strScript = m_folder.ReadBytes(Script("[Morvale__Daily]"));
    // The closing line break is part of the search, so nothing may follow the session argument on
    // that line.
    EXPECT_NE(strScript.find("'" + HomeFolder().ToUtf8() + "Orvane_Cons' /Session:'Daily'\n"), std::string::npos)
        << strScript;
}

TEST_F(CWizardDialogNewTest, AnExistingNameIsReplacedOnlyOnYesAndNeverWhileItRuns)
{
    m_sessionIndex = {"Daily", "Weekly"};
    MakeTask(u"Backup", u"Daily");
    // The trigger and the comment exist only on the old task, so their absence later proves a
    // replacement and not a mere change of script.
    ASSERT_TRUE(m_pManager->AddTrigger(u"Backup", DailyAt(22, 0)));
    ASSERT_TRUE(m_pManager->SetComment(u"Backup", u"nightly"));
    m_pManager->Refresh();
    const CString strId = m_pManager->GetTasks().at(0).GetId();
    const std::string strBefore = Snapshot();
    // The order matters: the first two cases must leave the task as strBefore recorded it, and
    // only the last one replaces it.
    const struct
    {
        const char* pszCase;
        int nAnswer;
        bool bRunning;
        bool bReplaced;
        const char* pszMessageStart; // after the question, or ""
    } cases[] = {
        {"No", IDNO, false, false, ""},
        {"Yes while it runs", IDYES, true, false, "The task could not be created.\n\nThe task is running; stop it first."},
        {"Yes", IDYES, false, true, ""},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        m_runState.m_running.clear();
        if (test.bRunning)
            m_runState.m_running.insert(strId);
        Open();
        ChooseProduct();
        ChooseSession(u"Weekly");
        TypeName(u"Backup");
        // The answer has to be queued before OK is pressed, because the question comes up inside
        // that call.
        m_box.Answer(test.nAnswer);
        const size_t nBoxes = m_box.GetCount();
        PressOK();
        const std::vector<std::string> texts = m_box.GetTexts();
        // Guards the index below: texts[nBoxes] is the first box this case raised.
        ASSERT_GT(texts.size(), nBoxes);
        EXPECT_EQ(texts[nBoxes].rfind("A task named \"Backup\" exists already. Replace it?", 0), 0U) << texts[nBoxes];
        if (test.pszMessageStart[0] != 0)
        {
            // Two boxes here: the question at nBoxes, then the refusal, so agreeing to replace
            // does not override the running check.
            ASSERT_EQ(texts.size(), nBoxes + 2);
            EXPECT_EQ(texts.back(), test.pszMessageStart);
        }
        else
        {
            EXPECT_EQ(texts.size(), nBoxes + 1);
        }
        if (!test.bReplaced)
        {
            EXPECT_EQ(Ends(), std::vector<int>{IDCANCEL});
            EXPECT_EQ(Snapshot(), strBefore);
            EXPECT_TRUE(m_pDialog->GetCreatedTaskName().IsEmpty());
            continue;
        }
        EXPECT_EQ(Ends(), std::vector<int>{IDOK});
        EXPECT_EQ(m_pDialog->GetCreatedTaskName().ToUtf8(), "Backup");
        m_pManager->Refresh();
        ASSERT_EQ(m_pManager->GetTasks().size(), 1U);
        // The id survives although the trigger and comment are gone, so the replacement keeps the
        // task's identity.
        EXPECT_EQ(m_pManager->GetTasks()[0].GetId(), strId);
        EXPECT_EQ(m_pManager->GetTriggerCount(u"Backup"), 0);
        EXPECT_EQ(m_pManager->GetComment(u"Backup").ToUtf8(), "");
        EXPECT_NE(m_folder.ReadBytes(Script("Backup")).find("/Session:'Weekly'"), std::string::npos);
    }
}

TEST_F(CWizardDialogNewTest, AFailedStepTellsItsCauseAndLeavesNothing)
{
    const struct
    {
        const char* pszCase;
        bool bScriptsFolderIsAFile;
        // How many crontab reads succeed before one fails: 0 fails the first, while 1 lets the
        // task step through and fails at the script. -1 sets no limit.
        int nCrontabReads;
        const char* pszMessageStart;
        const char* pszCause;
    } cases[] = {
        {"scripts folder cannot be made", true, -1, "The task could not be created.\n\n",
         "Cannot create the scripts folder "},
        {"crontab unreadable for the task", false, 0, "The task could not be created.\n\n", "crontab: cannot read the spool"},
        {"crontab unreadable for the script", false, 1, "The task's script could not be set.\n\n",
         "crontab: cannot read the spool"},
    };
    m_sessionIndex = {"Daily"};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        // Rebuilt for each case, or the plain file put in place of the scripts folder by the first
        // case would spoil the later ones.
        std::filesystem::remove_all(m_folder.Path("data"));
        std::filesystem::create_directories(m_folder.Path("data/Orvane"));
        if (test.bScriptsFolderIsAFile)
            m_folder.WriteBytes("data/Orvane/Scripts", "not a folder");
        m_crontab.m_nReadsAllowed = test.nCrontabReads;
        const std::string strBefore = Snapshot();
        Open();
        ChooseProduct();
        ChooseSession(u"Daily");
        const size_t nBoxes = m_box.GetCount();
        PressOK();
        // The limit is lifted before the checks, which ask the manager again and must not meet the
        // simulated failure themselves.
        m_crontab.m_nReadsAllowed = -1;
        ASSERT_EQ(m_box.GetCount(), nBoxes + 1);
        const std::string strText = m_box.GetTexts().back();
        EXPECT_EQ(strText.rfind(test.pszMessageStart, 0), 0U) << strText;
        EXPECT_NE(strText.find(test.pszCause), std::string::npos) << strText;
        EXPECT_EQ(Ends(), std::vector<int>{IDCANCEL});
        // Matters most in the last case, where the failure comes after the task step: the task
        // must not remain without its script.
        EXPECT_FALSE(m_pManager->TaskExists(u"[Morvale__Daily]"));
        EXPECT_FALSE(std::filesystem::exists(Script("[Morvale__Daily]")));
        m_pManager->Refresh();
        EXPECT_TRUE(m_pManager->GetTasks().empty());
    }
}
} // namespace
