/*
 * Runs the scheduler's dialogs and its wizard step as real widgets and checks that widget state
 * and logic state agree in both directions. The fixture builds settings, task store, run-state
 * file and manager, and a test that needs a stored task creates it through the manager before any
 * dialog opens. OpenTaskDialog then makes the logic object, wraps it in a view and initializes the
 * view, which the tests search by control id. Most checks need no shown window, because they ask
 * for visibility relative to the form; the tests that send keys or measure texts show it first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "CDialogViewChecks.h"
#include "CViewTestApp.h"
#include "app/CPmxForms.h"
#include "gui/CQuietSchedulerPorts.h"
#include "gui/CQuietWizardOwner.h"
#include "gui/CIdleRunner.h"
#include "gui/scheduler/CSessionDialog.h"
#include "gui/scheduler/CShedulerSettingsDialog.h"
#include "gui/scheduler/CTaskSettingsDialog.h"
#include "gui/scheduler/CWizardDialog.h"
#include "gui/services/CPmxDeployment.h"
#include "gui/steps/CSchedulerDlg.h"
#include "gui/wizard/CPmxWizard.h"
#include "manager/CSchedulerManager.h"
#include "manager/CSchedulerTaskCreation.h"
#include "scheduler/CShedulerSettingsDialogView.h"
#include "scheduler/CWizardDialogView.h"
#include "settings/CPmxSettings.h"
#include "shell/CShellSessionFixture.h"
#include "steps/CSchedulerDlgView.h"
#include "store/CSchedulerFolders.h"
#include "store/CSchedulerRunStateFile.h"
#include "store/CSchedulerTaskStore.h"

namespace
{
// The scheduler's forms offscreen over a task store of their own: the task dialog in both modes
// (its pages made through the form registry, as the program makes them), the step and the
// scheduler settings.
class CSchedulerViewsTest : public CShellSessionFixture
{
protected:
    // The order matters: the application must exist before any widget is made, and the forms must
    // be registered before a dialog asks the registry for its pages. The base goes first because
    // the settings below take their folders from its HomeFolder().
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        // Each object here is handed a reference to the one before it: the run-state file to the
        // store, the manager to the run-state file. They must be made in this order and must stay
        // alive as long as the manager does.
        m_pStore = std::make_unique<CSchedulerTaskStore>(CSchedulerFolders::GetTasksFolder());
        m_pRuns = std::make_unique<CSchedulerRunStateFile>(*m_pStore);
        m_pManager = std::make_unique<CSchedulerManager>(m_ports.Get().GetCrontab(), m_ports.Get().GetClock(), *m_pRuns,
                                                         m_ports.Get().GetDispatcher());
    }
    // Takes things down from the user inwards: the view was built on the dialog, and the dialog on
    // the manager. The run-state file, store and settings stay until the fixture itself is
    // destroyed, when members go in reverse order of declaration, so the run-state file still goes
    // before its store.
    void TearDown() override
    {
        m_pView.reset();
        m_pDialog.reset();
        m_pManager.reset();
        CShellSessionFixture::TearDown();
    }
    // Call this once in a test, after the tasks it names exist. A second call would replace the
    // dialog while the earlier view still refers to it. The new-task mode is opened with an empty
    // name. The settings are passed as a plain pointer and remain owned by the fixture.
    void OpenTaskDialog(int nMode, const CString& strName)
    {
        m_pDialog = std::make_unique<CWizardDialog>(*m_pManager, m_ports.Get(), nMode, strName, m_pSettings.get(), nullptr);
        m_pView = std::make_unique<CWizardDialogView>(*m_pDialog, nullptr);
        m_pView->Initialize();
    }
    // Dereferences the found view directly, so it may be called only after OpenTaskDialog and only
    // for a page that has a view in that dialog.
    QWidget& PageView(CPmxDialog& page) const { return *m_pView->FindChildView(page); }
    // The letters Alt reaches among what the form shows now (a tab's or a stack's hidden pages
    // take no key).
    static QStringList ShownMnemonics(QWidget& form)
    {
        // Qt turns a text such as "&Name" into the key sequence "Alt+N" and a text without a
        // marked letter into an empty one, which is skipped. isVisibleTo asks whether the widget
        // would show if the form did, so this works on a form that was never shown, while the page
        // of an unselected tab still counts as hidden.
        QStringList letters;
        for (QWidget* pWidget : form.findChildren<QWidget*>())
        {
            const QString strLetter =
                QKeySequence::mnemonic(CDialogViewChecks::MnemonicText(*pWidget)).toString(QKeySequence::PortableText);
            if (pWidget->isVisibleTo(&form) && !strLetter.isEmpty())
                letters << strLetter;
        }
        return letters;
    }
    // Counts each entry in the whole list, so a letter used by two controls has a count of 2 and
    // fails twice, once for each occurrence. The optional list holds letters already in use around
    // the form, which the form must not use at all.
    static void ExpectOwnMnemonics(QWidget& form, const QStringList& taken = {})
    {
        const QStringList letters = ShownMnemonics(form);
        for (const QString& strLetter : letters)
        {
            EXPECT_EQ(1, letters.count(strLetter)) << strLetter.toStdString();
            EXPECT_FALSE(taken.contains(strLetter)) << strLetter.toStdString();
        }
    }

    // Declared first and so destroyed last: the manager is given this object's crontab, clock and
    // dispatcher, and the dialog is given the ports themselves.
    CQuietSchedulerPorts m_ports;
    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CSchedulerTaskStore> m_pStore;
    std::unique_ptr<CSchedulerRunStateFile> m_pRuns;
    std::unique_ptr<CSchedulerManager> m_pManager;
    std::unique_ptr<CWizardDialog> m_pDialog;
    std::unique_ptr<CWizardDialogView> m_pView;
};

TEST_F(CSchedulerViewsTest, TheNewTaskDialogShowsTheSessionPageAndEachIdInItsOwnForm)
{
    OpenTaskDialog(CWizardDialog::MODE_NEW, CString());
    // The result is compared with an empty list, meaning no id is missing. Being hidden does not
    // make an id missing: Apply is in this list and is expected to be hidden further down.
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {CWizardDialog::IDC_TABS, CWizardDialog::IDC_OK,
                                                       CWizardDialog::IDC_APPLY, IDCANCEL}),
              QStringList());
    QWidget& page = PageView(m_pDialog->GetSessionPage());
    EXPECT_EQ(CDialogViewChecks::MissingIds(page, {CSessionDialog::IDC_TASK_NAME, CSessionDialog::IDC_SCRIPT_PATH,
                                                   CSessionDialog::IDC_PRODUCT, CSessionDialog::IDC_SESSION}),
              QStringList());
    // A new task has the session page alone; the edit mode tested below has two tabs.
    EXPECT_EQ(m_pView->GetTabs()->count(), 1);
    EXPECT_EQ(m_pView->GetTabs()->widget(0), &page);
    EXPECT_EQ(m_pView->windowTitle(), QStringLiteral("New task"));
    // Plain isVisible() would be false for every control here, since the dialog is never shown.
    // Visibility relative to the dialog tells a button hidden on purpose from one merely waiting
    // for its window.
    EXPECT_FALSE(m_pView->FindControl(CWizardDialog::IDC_APPLY)->isVisibleTo(m_pView.get()));
    EXPECT_TRUE(static_cast<QLineEdit*>(m_pView->FindChildView(m_pDialog->GetSessionPage())
                                            ->FindControl(CSessionDialog::IDC_SCRIPT_PATH))
                    ->isReadOnly());
    ExpectOwnMnemonics(*m_pView);
}

TEST_F(CSchedulerViewsTest, TheEditDialogsSettingsPageShowsEachIdAndHidesThePasswords)
{
    // The edit mode opens a task by name, so the task has to be stored first. A failure here ends
    // the test, as nothing after it would mean anything.
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"Backup", u"Daily", HomeFolder()).Succeeded());
    OpenTaskDialog(CWizardDialog::MODE_EDIT, u"Backup");
    // The two spaces after the colon are part of the expected title.
    EXPECT_EQ(m_pView->windowTitle(), QStringLiteral("Edit task:  Backup"));
    ASSERT_EQ(m_pView->GetTabs()->count(), 2);
    EXPECT_EQ(m_pView->GetTabs()->tabText(0), QStringLiteral("Trigger"));
    EXPECT_EQ(m_pView->GetTabs()->tabText(1), QStringLiteral("Settings"));
    QWidget& page = PageView(m_pDialog->GetSettingsPage());
    EXPECT_EQ(CDialogViewChecks::MissingIds(page, {CTaskSettingsDialog::IDC_COMMENT, CTaskSettingsDialog::IDC_ACCOUNT,
                                                   CTaskSettingsDialog::IDC_PASSWORD,
                                                   CTaskSettingsDialog::IDC_CONFIRM_PASSWORD,
                                                   CTaskSettingsDialog::IDC_RUN_ONLY_IF_LOGGED_ON}),
              QStringList());
    // The password boxes are hidden with their labels.
    for (const UINT nId : {CTaskSettingsDialog::IDC_PASSWORD, CTaskSettingsDialog::IDC_CONFIRM_PASSWORD})
    {
        // In Qt a label points to its box through buddy(), not the box to its label, so the labels
        // are searched for the one that belongs to this box.
        QWidget* pBox = page.findChild<QWidget*>(CDialogViewChecks::Name(nId));
        EXPECT_FALSE(pBox->isVisibleTo(&page));
        for (QLabel* pLabel : page.findChildren<QLabel*>())
        {
            if (pLabel->buddy() == pBox)
            {
                EXPECT_FALSE(pLabel->isVisibleTo(&page)) << pLabel->text().toStdString();
            }
        }
    }
    EXPECT_TRUE(page.findChild<QLineEdit*>(CDialogViewChecks::Name(CTaskSettingsDialog::IDC_ACCOUNT))->isReadOnly());
    // Both sides are turned into UTF-8 because the widget holds a QString and the manager returns
    // a CString.
    EXPECT_EQ(page.findChild<QLineEdit*>(CDialogViewChecks::Name(CTaskSettingsDialog::IDC_ACCOUNT))->text().toStdString(),
              CSchedulerManager::GetLoginName().ToUtf8());
    // Each tab with the dialog's buttons shows each letter once.
    for (int nTab = 0; nTab < m_pView->GetTabs()->count(); ++nTab)
    {
        // The tab must be selected before the letters are gathered, since only the current page's
        // controls count as visible. The dialog's buttons stay visible throughout and are
        // therefore checked against both pages in turn.
        m_pView->GetTabs()->setCurrentIndex(nTab);
        SCOPED_TRACE(m_pView->GetTabs()->tabText(nTab).toStdString());
        ExpectOwnMnemonics(*m_pView);
    }
}

TEST_F(CSchedulerViewsTest, CtrlTabSkipsADisabledTab)
{
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"Backup", u"Daily", HomeFolder()).Succeeded());
    OpenTaskDialog(CWizardDialog::MODE_EDIT, u"Backup");
    // Key events need a window with focus, so this test shows the dialog and waits until it is
    // active.
    m_pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    QTabWidget& tabs = *m_pView->GetTabs();
    tabs.setFocus();
    // The tab is disabled through the logic's tab control, so the change has to reach the widget.
    // With tab 1 out of reach, Ctrl+Tab from tab 0 finds no other tab and stays at 0; once it is
    // enabled again, the same key goes to 1. Both the widget's index and the logic's selection are
    // checked, since either could move alone.
    m_pDialog->GetTabs().EnableTab(1, FALSE);
    QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(m_pDialog->GetTabs().GetCurSel(), 0);
    m_pDialog->GetTabs().EnableTab(1, TRUE);
    QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(m_pDialog->GetTabs().GetCurSel(), 1);
}

TEST_F(CSchedulerViewsTest, TheStepShowsEachIdItsColumnsAndLettersClearOfTheWindow)
{
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"Backup", u"Daily", HomeFolder()).Succeeded());
    // Gives the comment column a text of its own to show, checked below in column 3.
    ASSERT_TRUE(m_pManager->SetComment(u"Backup", u"every night"));
    CIdleRunner runner;
    CPmxDeployment deployment;
    CQuietWizardOwner owner;
    // The wizard takes the settings, runner, deployment and owner, so they are declared before it
    // and outlive it. The step and then its view follow for the same reason.
    CPmxWizard wizard(*m_pSettings, runner, deployment, nullptr, owner);
    CSchedulerDlg step(m_pSettings.get(), &wizard, m_ports.Get());
    CSchedulerDlgView view(step, nullptr);
    view.Initialize();
    // The view is initialized before the step is activated, and the rows are read only after that.
    // OnDeactivate at the end closes the pair.
    step.OnActivate();
    EXPECT_EQ(CDialogViewChecks::MissingIds(view, {CSchedulerDlg::IDC_ACTION_LOG, CSchedulerDlg::IDC_TASKS,
                                                   CSchedulerDlg::IDC_NEW, CSchedulerDlg::IDC_EDIT, CSchedulerDlg::IDC_DELETE,
                                                   CSchedulerDlg::IDC_SETTINGS, CSchedulerDlg::IDC_STOP, CSchedulerDlg::IDC_RUN,
                                                   CSchedulerDlg::IDC_UNUSED}),
              QStringList());
    EXPECT_FALSE(view.FindControl(CSchedulerDlg::IDC_UNUSED)->isVisibleTo(&view));
    auto& list = *static_cast<QTreeWidget*>(view.FindControl(CSchedulerDlg::IDC_TASKS));
    ASSERT_EQ(list.columnCount(), 5);
    EXPECT_EQ(list.headerItem()->text(4), QStringLiteral("Last run"));
    // Checked as fatal because the lines below read row 0. No trigger was added to the task by
    // this test, which is why column 2 carries the message about triggers instead of a schedule.
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("Backup"));
    EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("Task has no valid triggers"));
    EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("every night"));
    // The user's choice of a row reaches the logic.
    list.setCurrentItem(list.topLevelItem(0));
    EXPECT_EQ(step.GetTaskList().GetSelectedRow(), 0);
    // The step is shown inside the wizard's window, so its letters must also differ from those the
    // window uses.
    ExpectOwnMnemonics(view, CDialogViewChecks::WindowMnemonics());
    step.OnDeactivate();
}

TEST_F(CSchedulerViewsTest, TheSchedulerSettingsShowTheirOneChoicesDisabled)
{
    CShedulerSettingsDialog dialog(nullptr);
    CShedulerSettingsDialogView view(dialog, nullptr);
    view.Initialize();
    EXPECT_EQ(CDialogViewChecks::MissingIds(view, {CShedulerSettingsDialog::IDC_SKIN, CShedulerSettingsDialog::IDC_LANGUAGE,
                                                   IDOK, IDCANCEL}),
              QStringList());
    auto& skin = *static_cast<QComboBox*>(view.FindControl(CShedulerSettingsDialog::IDC_SKIN));
    auto& language = *static_cast<QComboBox*>(view.FindControl(CShedulerSettingsDialog::IDC_LANGUAGE));
    EXPECT_EQ(skin.currentText(), QStringLiteral("<None>"));
    EXPECT_EQ(language.currentText(), QStringLiteral("English"));
    EXPECT_FALSE(skin.isEnabled());
    EXPECT_FALSE(language.isEnabled());
    ExpectOwnMnemonics(view);
    // Qt settles a layout's sizes when the form is shown, so the search for cut texts comes after
    // that.
    view.show();
    EXPECT_EQ(CDialogViewChecks::CutTexts(view), QStringList());
}
} // namespace
