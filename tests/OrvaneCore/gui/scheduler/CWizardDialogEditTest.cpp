/*
 * Drives the wizard dialog in edit mode and checks what reaches the scheduler store on OK, Apply,
 * Cancel, closing and tab switches. A test opens the dialog, changes control state and sends the
 * matching notification or command. It then reads the outcome from the manager, the recorded
 * message boxes, the view's end results and the trigger page's call log. Tab 0 holds the triggers
 * and tab 1 the settings, and the two are written separately, so many tests check one while the
 * other has unsaved input.
 */
#include <gtest/gtest.h>

#include "gui/scheduler/CTaskSettingsDialog.h"
#include "gui/scheduler/CWizardDialog.h"
#include "manager/CSchedulerManager.h"
#include "store/CSchedulerTaskRecord.h"
#include "CSchedulerGuiBench.h"

namespace
{
constexpr DWORD kLoggedOn = CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON;

// The task dialog in edit mode for the task "Backup", with the recording trigger page.
class CWizardDialogEditTest : public CSchedulerGuiBench
{
protected:
    void SetUp() override
    {
        CSchedulerGuiBench::SetUp();
        MakeTask(u"Backup");
        // The baseline comment: a test that still reads "before" at the end knows the settings
        // were not written.
        ASSERT_TRUE(m_pManager->SetComment(u"Backup", u"before"));
    }
    void TearDown() override
    {
        // The view was built on the dialog, and the dialog on the bench's manager, ports and
        // settings, so they are released in that order before the bench is torn down.
        m_pView.reset();
        m_pDialog.reset();
        CSchedulerGuiBench::TearDown();
    }
    // The default name carries the ".job" suffix while the manager is asked for plain "Backup";
    // the title test shows the dialog dropping the suffix. May be called repeatedly in one test:
    // the store keeps its content, but unsaved input goes with the old dialog.
    void Open(const CString& strName = u"Backup.job")
    {
        // Assigning m_pDialog below destroys the previous dialog, so the view that refers to it
        // has to go first.
        m_pView.reset();
        m_pDialog = std::make_unique<CWizardDialog>(*m_pManager, *m_pPorts, CWizardDialog::MODE_EDIT, strName,
                                                    m_pSettings.get(), nullptr);
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        m_pDialog->OnInitDialog();
    }
    CTaskSettingsDialog& Settings() { return m_pDialog->GetSettingsPage(); }
    // Takes the newest page, so call it again after each Open() instead of keeping the reference.
    CSchedulerGuiTriggerPage& Triggers() { return *m_triggerPages.back(); }
    // Imitates a click: the control already holds the new index when the dialog is notified, and
    // the dialog may still put the old one back, as it does for a disabled tab.
    void ChooseTab(int nTab)
    {
        m_pDialog->StoreCurSel(CWizardDialog::IDC_TABS, nTab);
        m_pDialog->OnSelChange(CWizardDialog::IDC_TABS);
    }
    // The text alone is not enough. The change notification goes with it as in real typing, and a
    // typed comment is treated differently from a loaded one on a tab switch.
    void TypeComment(const CString& strComment)
    {
        Settings().StoreText(CTaskSettingsDialog::IDC_COMMENT, strComment);
        Settings().OnEditChange(CTaskSettingsDialog::IDC_COMMENT);
    }
    // Empty as long as the dialog has not ended; otherwise one result code for each end.
    std::vector<int> Ends() const { return m_pView->m_endResults; }

    std::unique_ptr<CWizardDialog> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
};

TEST_F(CWizardDialogEditTest, OpensWithTheTaskNameInTheTitleAndItsSettingsShown)
{
    // This call is what makes the logged-on box come up checked; the next test opens the task
    // without it and finds the box clear.
    ASSERT_TRUE(m_pManager->SetAccount(u"Backup", CSchedulerManager::GetLoginName(), CString(), TRUE));
    Open();
    EXPECT_EQ(m_pDialog->GetTitle().ToUtf8(), "Edit task:  Backup");
    const CPmxControlState& tabs = m_pDialog->GetControl(CWizardDialog::IDC_TABS);
    ASSERT_EQ(tabs.m_items.size(), 2U);
    EXPECT_EQ(tabs.m_items[0].strText.ToUtf8(), "Trigger");
    EXPECT_EQ(tabs.m_items[1].strText.ToUtf8(), "Settings");
    EXPECT_EQ(tabs.m_nIndex, 0);
    EXPECT_EQ(m_pDialog->GetTabs().GetPage(0), m_pDialog->GetTriggerPage());
    EXPECT_TRUE(m_pDialog->IsControlVisible(CWizardDialog::IDC_APPLY));
    EXPECT_EQ(Settings().GetDlgItemText(CTaskSettingsDialog::IDC_COMMENT).ToUtf8(), "before");
    EXPECT_EQ(Settings().GetDlgItemText(CTaskSettingsDialog::IDC_ACCOUNT), CSchedulerManager::GetLoginName());
    EXPECT_TRUE(Settings().GetControl(CTaskSettingsDialog::IDC_ACCOUNT).m_bReadOnly);
    EXPECT_FALSE(Settings().IsControlVisible(CTaskSettingsDialog::IDC_PASSWORD));
    EXPECT_FALSE(Settings().IsControlVisible(CTaskSettingsDialog::IDC_CONFIRM_PASSWORD));
    EXPECT_EQ(Settings().GetCheck(CTaskSettingsDialog::IDC_RUN_ONLY_IF_LOGGED_ON), 1);
}

TEST_F(CWizardDialogEditTest, ATaskWithoutAnAccountShowsTheLoginName)
{
    Open();
    // With an empty login name the comparison below would also pass for a blank account field.
    ASSERT_FALSE(CSchedulerManager::GetLoginName().IsEmpty());
    EXPECT_EQ(Settings().GetDlgItemText(CTaskSettingsDialog::IDC_ACCOUNT), CSchedulerManager::GetLoginName());
    EXPECT_EQ(Settings().GetCheck(CTaskSettingsDialog::IDC_RUN_ONLY_IF_LOGGED_ON), 0);
}

TEST_F(CWizardDialogEditTest, OKOnEitherTabWritesTheTriggersThenTheSettingsAndCloses)
{
    const struct
    {
        int nTab;
        int nCheck;
    } cases[] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "tab " << test.nTab << ", box " << test.nCheck);
        // Seeds the flag with the opposite of the box, so the final check holds only if OK wrote
        // it: box 1 starts from flags 0 and must end with kLoggedOn set.
        ASSERT_TRUE(m_pManager->SetFlags(u"Backup", test.nCheck != 0 ? 0 : kLoggedOn));
        // The cases share one task, so its triggers add up: the count goes from 0 to 1 in the
        // first case and from 3 to 4 in the last.
        const int nTriggers = m_pManager->GetTriggerCount(u"Backup");
        Open();
        Triggers().m_pPending = std::make_unique<CSchedulerTrigger>(DailyAt(22, 0));
        ChooseTab(test.nTab);
        TypeComment(u"after");
        Settings().StoreCheck(CTaskSettingsDialog::IDC_RUN_ONLY_IF_LOGGED_ON, test.nCheck);
        m_pDialog->OnCommand(CWizardDialog::IDC_OK);
        EXPECT_EQ(m_box.GetCount(), 0U);
        EXPECT_EQ(Ends(), std::vector<int>{IDOK});
        EXPECT_EQ(Triggers().m_calls, std::vector<std::string>{"flush"});
        EXPECT_EQ(m_pManager->GetTriggerCount(u"Backup"), nTriggers + 1);
        EXPECT_EQ(m_pManager->GetComment(u"Backup").ToUtf8(), "after");
        // The task started without an account; OK stores the login name that the field displayed.
        EXPECT_EQ(m_pManager->GetAccount(u"Backup"), CSchedulerManager::GetLoginName());
        EXPECT_EQ((m_pManager->GetFlags(u"Backup") & kLoggedOn) != 0, test.nCheck != 0);
    }
}

TEST_F(CWizardDialogEditTest, AnEmptyAccountSelectsTheSettingsTabAndWritesNothing)
{
    Open();
    const std::string strBefore = Snapshot();
    // Opening filled the field with the login name, so it is blanked directly in the control
    // state.
    Settings().StoreText(CTaskSettingsDialog::IDC_ACCOUNT, CString());
    m_pDialog->OnCommand(CWizardDialog::IDC_OK);
    EXPECT_EQ(m_box.GetTexts(),
              std::vector<std::string>{"The task has no account to run as: the system knows no login name for this user."});
    EXPECT_EQ(m_pDialog->GetCurSel(CWizardDialog::IDC_TABS), 1);
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(Snapshot(), strBefore);
}

// The store cannot take a change while the crontab it must match cannot be read.
TEST_F(CWizardDialogEditTest, AStoreThatRefusesTheChangeShowsTheCauseAndStays)
{
    Open();
    ChooseTab(1);
    TypeComment(u"after");
    // Set only after opening, so that the reads fail during OK; -1 afterwards lifts the limit
    // before the manager is queried.
    m_crontab.m_nReadsAllowed = 0;
    m_pDialog->OnCommand(CWizardDialog::IDC_OK);
    m_crontab.m_nReadsAllowed = -1;
    ASSERT_EQ(m_box.GetCount(), 1U);
    const std::string strText = m_box.GetTexts()[0];
    // Searching backwards from position 0 can match only there, which makes this a "starts with"
    // test.
    EXPECT_EQ(strText.rfind("The task's account could not be set.\n\n", 0), 0U) << strText;
    EXPECT_NE(strText.find("crontab: cannot read the spool"), std::string::npos) << strText;
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(m_pManager->GetComment(u"Backup").ToUtf8(), "before");
    EXPECT_EQ(m_pManager->GetAccount(u"Backup").ToUtf8(), "");
}

TEST_F(CWizardDialogEditTest, ARefusedTriggerWriteKeepsTheDialogOpenAndTheSettingsUnwritten)
{
    Open();
    Triggers().m_pPending = std::make_unique<CSchedulerTrigger>(DailyAt(22, 0));
    // The trigger flush comes first, and its refusal must end the command before any setting is
    // written.
    Triggers().m_bRefuse = true;
    TypeComment(u"after");
    m_pDialog->OnCommand(CWizardDialog::IDC_OK);
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(m_pManager->GetComment(u"Backup").ToUtf8(), "before");
    m_pDialog->OnCommand(CWizardDialog::IDC_APPLY);
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(Triggers().m_calls, (std::vector<std::string>{"flush", "flush"}));
}

TEST_F(CWizardDialogEditTest, ApplyWritesTheCurrentTabAndStays)
{
    Open();
    Triggers().m_pPending = std::make_unique<CSchedulerTrigger>(DailyAt(22, 0));
    TypeComment(u"after");
    m_pDialog->OnCommand(CWizardDialog::IDC_APPLY);
    // Apply on tab 0 writes the trigger only; the typed comment waits until Apply is pressed on
    // tab 1.
    EXPECT_EQ(m_pManager->GetTriggerCount(u"Backup"), 1);
    EXPECT_EQ(m_pManager->GetComment(u"Backup").ToUtf8(), "before");
    ChooseTab(1);
    m_pDialog->OnCommand(CWizardDialog::IDC_APPLY);
    EXPECT_EQ(m_pManager->GetComment(u"Backup").ToUtf8(), "after");
    EXPECT_TRUE(Ends().empty());
}

TEST_F(CWizardDialogEditTest, CancelWritesThePendingTriggerThenStopsTheTimers)
{
    for (const bool bClose : {false, true})
    {
        SCOPED_TRACE(bClose ? "closing" : "Cancel");
        Open();
        Triggers().m_pPending = std::make_unique<CSchedulerTrigger>(DailyAt(22, 0));
        const int nTriggers = m_pManager->GetTriggerCount(u"Backup");
        TypeComment(u"after");
        if (bClose)
            m_pDialog->OnClose();
        else
            m_pDialog->OnCommand(IDCANCEL);
        EXPECT_EQ(Ends(), std::vector<int>{IDCANCEL});
        // Cancel drops the settings but not a pending trigger, which has to be flushed before the
        // timers stop.
        EXPECT_EQ(Triggers().m_calls, (std::vector<std::string>{"flush", "stop"}));
        EXPECT_EQ(m_pManager->GetTriggerCount(u"Backup"), nTriggers + 1);
        EXPECT_EQ(m_pManager->GetComment(u"Backup").ToUtf8(), "before");
    }
}

TEST_F(CWizardDialogEditTest, ATypedCommentSurvivesATabSwitchAnUntouchedOneIsReadAgain)
{
    Open();
    ChooseTab(1);
    TypeComment(u"typed");
    ChooseTab(0);
    // Changes the store behind the open dialog, so a reload on the way back would replace "typed".
    ASSERT_TRUE(m_pManager->SetComment(u"Backup", u"changed elsewhere"));
    ChooseTab(1);
    EXPECT_EQ(Settings().GetDlgItemText(CTaskSettingsDialog::IDC_COMMENT).ToUtf8(), "typed");
    // The typed text was never applied, so a new dialog starts from the stored comment.
    Open();
    ChooseTab(1);
    EXPECT_EQ(Settings().GetDlgItemText(CTaskSettingsDialog::IDC_COMMENT).ToUtf8(), "changed elsewhere");
    ChooseTab(0);
    ASSERT_TRUE(m_pManager->SetComment(u"Backup", u"and again"));
    ChooseTab(1);
    EXPECT_EQ(Settings().GetDlgItemText(CTaskSettingsDialog::IDC_COMMENT).ToUtf8(), "and again");
}

TEST_F(CWizardDialogEditTest, ADisabledTabRefusesSelectionAndTheOneBeforeStays)
{
    Open();
    m_pDialog->GetTabs().EnableTab(1, FALSE);
    EXPECT_FALSE(m_pDialog->GetTabs().SelectTab(1));
    // SelectTab refuses up front, whereas here the control already shows index 1 and the dialog
    // must restore 0.
    ChooseTab(1);
    EXPECT_EQ(m_pDialog->GetCurSel(CWizardDialog::IDC_TABS), 0);
    m_pDialog->GetTabs().EnableTab(1, TRUE);
    EXPECT_TRUE(m_pDialog->GetTabs().SelectTab(1));
    EXPECT_EQ(m_pDialog->GetCurSel(CWizardDialog::IDC_TABS), 1);
}
} // namespace
