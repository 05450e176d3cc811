/*
 * Drives the main window through its Qt views with clicks and key presses, and checks the widgets
 * that result. The fixture builds the dialog logic over settings in a test folder, then the view
 * over that logic. The views nest: the wizard's view is a direct child of the window's, and each
 * step's view is reached through the wizard's. Tests look widgets up by control id and call the
 * logic directly where no widget is needed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/CQuietSchedulerPorts.h"
#include "gui/CIdleRunner.h"
#include "gui/window/CPelmixDlg.h"
#include "dialogs/CPelmixDlgView.h"
#include "dialogs/CPelmixSettingsView.h"
#include "gui/services/CPmxAddressOpener.h"
#include "gui/services/CPmxDeployment.h"
#include "app/CPmxForms.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepWelcome.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CViewTestApp.h"
#include "runner/IPmxRunner.h"

namespace
{
// The main window's real views, offscreen, over the logic with an idle runner.
class CPmxWindowViewTest : public CShellSessionFixture
{
protected:
    // The order matters: the application object must exist before the first widget, and the
    // folders and forms are set before the dialog and its view are built from them.
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        m_settings.SetHomeFolder(HomeFolder());
        m_settings.SetDataFolder(HomeFolder());
        m_pDialog = std::make_unique<CPelmixDlg>(m_settings, m_runner, m_deployment, m_schedulerPorts);
        m_pView = std::make_unique<CPelmixDlgView>(*m_pDialog, nullptr);
        m_pView->Initialize();
        m_pView->show();
        // Direct children only, so that a step's view, nested deeper, is not taken for the
        // wizard's.
        m_pWizardView = m_pView->findChild<CPmxDialogView*>(QString(), Qt::FindDirectChildrenOnly);
    }
    void TearDown() override
    {
        // The view was built over *m_pDialog, so it goes first.
        m_pView.reset();
        m_pDialog.reset();
        CShellSessionFixture::TearDown();
    }
    QWidget* Find(const QWidget* pWithin, UINT nId) const
    {
        // Searches the whole subtree, nested forms included, whereas a view's FindControl()
        // answers for its own form only. The tests set the two against each other.
        return pWithin->findChild<QWidget*>(QStringLiteral("c%1").arg(nId));
    }

    CPmxSettings m_settings;
    CPmxDeployment m_deployment;
    CQuietSchedulerPorts m_schedulerPorts;
    CIdleRunner m_runner;
    std::unique_ptr<CPelmixDlg> m_pDialog;
    std::unique_ptr<CPelmixDlgView> m_pView;
    // Not owned: it belongs to the window's view and dangles once TearDown() has reset m_pView.
    CPmxDialogView* m_pWizardView = nullptr;
};

// Looks for the wizard's ids from the window and for the Welcome step's ids from the wizard. Each
// must be found in its own form and not by the form around it, though the widget lies in that
// form's subtree.
TEST_F(CPmxWindowViewTest, EachFormsIdsAreItsOwn)
{
    ASSERT_NE(nullptr, m_pWizardView);
    CPmxDialogView* pWelcome = m_pWizardView->FindChildView(*m_pDialog->GetWizard().GetStep(0));
    ASSERT_NE(nullptr, pWelcome);
    for (UINT nId : {CPmxWizard::IDC_BACK, CPmxWizard::IDC_NEXT, CPmxWizard::IDC_CANCEL, CPmxWizard::IDC_HELP, CPmxWizard::IDC_ABOUT, CPmxWizard::IDC_SETTINGS,
                      CPmxWizard::IDC_FIRST_STEP, CPmxWizard::IDC_HEADER})
    {
        EXPECT_NE(nullptr, Find(m_pWizardView, nId)) << nId;
        EXPECT_EQ(nullptr, m_pView->FindControl(nId)) << nId;
    }
    for (UINT nId : {CPmxStepWelcome::IDC_INTRO, CPmxStepWelcome::IDC_STEPS, CPmxStepWelcome::IDC_HINT,
                      CPmxStepWelcome::IDC_READ_MORE, CPmxStepWelcome::IDC_TITLE})
    {
        EXPECT_EQ(Find(pWelcome, nId), pWelcome->FindControl(nId)) << nId;
        // Needed beside the comparison above, which would also hold if both lookups returned null.
        EXPECT_NE(nullptr, pWelcome->FindControl(nId)) << nId;
        EXPECT_EQ(nullptr, m_pWizardView->FindControl(nId)) << nId;
    }
    // The static shows one ampersand where the logic doubles it.
    EXPECT_EQ(QStringLiteral("Morvale for MSSQL & DB2"), static_cast<QLabel*>(pWelcome->FindControl(CPmxStepWelcome::IDC_TITLE))->text());
    EXPECT_EQ(QStringLiteral("< &Back"), static_cast<QPushButton*>(Find(m_pWizardView, CPmxWizard::IDC_BACK))->text());
    EXPECT_TRUE(Find(m_pWizardView, CPmxWizard::IDC_SETTINGS)->isEnabled());
    EXPECT_EQ(QStringLiteral("Morvale x86 for MSSQL & DB2 2.1.5"), m_pView->windowTitle());
}

// The Settings button shows the settings dialog's own form over the window; Cancel closes it.
TEST_F(CPmxWindowViewTest, SettingsButtonShowsTheSettingsDialog)
{
    QString strShown;
    // Queued before the click, because the click does not return while the modal dialog is open;
    // the timer fires inside the dialog's own event loop. If another kind of widget is modal, or
    // none, strShown stays empty and the final comparison fails.
    QTimer::singleShot(0, [&strShown] {
        auto* pSettings = qobject_cast<CPelmixSettingsView*>(QApplication::activeModalWidget());
        if (pSettings == nullptr)
            return;
        strShown = pSettings->windowTitle();
        QTest::mouseClick(pSettings->findChild<QPushButton*>(QStringLiteral("c%1").arg(IDCANCEL)), Qt::LeftButton);
    });
    QTest::mouseClick(static_cast<QPushButton*>(Find(m_pWizardView, CPmxWizard::IDC_SETTINGS)), Qt::LeftButton);
    EXPECT_EQ(strShown, QStringLiteral("Morvale x86 for MSSQL & DB2 - Settings"));
}

// Starts at the first step's button and follows Qt's focus chain, moving on to the next expected
// id whenever it is met. Widgets in between, such as those of the step's page, are passed over.
TEST_F(CPmxWindowViewTest, TabGoesInReadingOrder)
{
    const UINT kOrder[] = {CPmxWizard::IDC_FIRST_STEP, CPmxWizard::IDC_ABOUT, CPmxWizard::IDC_SETTINGS, CPmxWizard::IDC_BACK,
                           CPmxWizard::IDC_NEXT, CPmxWizard::IDC_CANCEL, CPmxWizard::IDC_HELP};
    QWidget* pWidget = Find(m_pWizardView, kOrder[0]);
    size_t nNext = 1;
    // The focus chain is a ring without an end, so the bound stops the walk when an expected
    // control never turns up.
    for (int nSteps = 0; nSteps < 1000 && nNext < std::size(kOrder); ++nSteps)
    {
        pWidget = pWidget->nextInFocusChain();
        if (pWidget == Find(m_pWizardView, kOrder[nNext]))
            ++nNext;
    }
    // With all seven met, nNext is 7, one past the last entry, so the message falls back to index
    // 0.
    EXPECT_EQ(std::size(kOrder), nNext) << "stopped before c" << kOrder[nNext < std::size(kOrder) ? nNext : 0];
}

// QDialog by itself rejects on Escape and presses the default button on Enter. Each key is sent
// both to a button in the wizard and to the window itself.
TEST_F(CPmxWindowViewTest, EscapeAndEnterLeaveTheWindowOpen)
{
    for (int nKey : {Qt::Key_Escape, Qt::Key_Return})
    {
        QTest::keyClick(Find(m_pWizardView, CPmxWizard::IDC_CANCEL), static_cast<Qt::Key>(nKey));
        QTest::keyClick(m_pView.get(), static_cast<Qt::Key>(nKey));
    }
    // Lets a close that was only queued take effect before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(m_pView->isVisible());
    // An accepted dialog would hold 1 here. A rejected one holds 0 just as an untouched one does,
    // so that case is told by the visibility above.
    EXPECT_EQ(0, m_pView->result());
}

TEST_F(CPmxWindowViewTest, ClosingClosesOnlyTheTitledDialogsOverTheWindow)
{
    // Both dialogs live on the stack though they have a parent. They are gone when the test body
    // ends, before TearDown() deletes the view, which would otherwise delete them as its children.
    QDialog titled(m_pView.get());
    titled.setWindowTitle(QStringLiteral("Table selection"));
    QDialog untitled(m_pView.get());
    titled.show();
    untitled.show();
    // Without a confirmation to answer, OnClose() can go through to closing.
    m_settings.SetConfirmExit(0);

    m_pDialog->OnClose();

    EXPECT_FALSE(titled.isVisible());
    EXPECT_TRUE(untitled.isVisible());
    EXPECT_FALSE(m_pView->isVisible());
}

// Presses F1 in a control of the Welcome page and reads back which file the desktop's opener was
// handed.
TEST_F(CPmxWindowViewTest, F1OnAPageOpensTheCurrentStepsHelp)
{
    std::filesystem::create_directories(m_folder.Path("home/help"));
    m_folder.WriteBytes("home/help/20001.html", "<html></html>");
    // The desktop's opener is a script that notes what it was given.
    std::filesystem::create_directories(m_folder.Path("bin"));
    // printf '%s' adds no line break, so the note can be compared with the path exactly.
    m_folder.WriteBytes("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + m_folder.Path("opened").string() + "'\n");
    // Only an executable file is picked up through PATH.
    std::filesystem::permissions(m_folder.Path("bin/xdg-open"), std::filesystem::perms::owner_all);
    // Copied into a string, since setenv() may invalidate the pointer getenv() returned, and the
    // old value is needed again at the end.
    const std::string strPath = std::getenv("PATH");
    ::setenv("PATH", (m_folder.Path("bin").string() + ":" + strPath).c_str(), 1);

    CPmxDialogView* pWelcome = m_pWizardView->FindChildView(*m_pDialog->GetWizard().GetStep(0));
    QTest::keyClick(pWelcome->FindControl(CPmxStepWelcome::IDC_INTRO), Qt::Key_F1);
    // Has to come before PATH is put back and the note is read, or both would race with the
    // opener.
    CPmxAddressOpener::WaitAll();
    ::setenv("PATH", strPath.c_str(), 1);

    // The opener gets the plain file path, not a file address.
    EXPECT_EQ(m_folder.Path("home/help/20001.html").string(), m_folder.ReadBytes("opened"));
}
} // namespace
