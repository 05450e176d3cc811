#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "gui/CFakeDialogView.h"
#include "gui/window/CPelmixDlg.h"
#include "gui/dialogs/CPelmixExit.h"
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
#include "OrvaneMessages.h"

namespace
{
class CIdleRunner : public IPmxRunner
{
public:
    void Start(IPmxRunObserver*) override {}
    void Stop() override { ++m_nStops; }
    BOOL IsRunning() const override { return m_bRunning; }

    BOOL m_bRunning = FALSE;
    int m_nStops = 0;
};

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
        m_pDialog = std::make_unique<CPelmixDlg>(*m_pSettings, m_runner, m_deployment);
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        m_pView->m_fnModal = [this](CPmxDialog& dialog) {
            ++m_nExitShown;
            EXPECT_EQ(UINT(CPelmixExit::IDD), dialog.GetTemplateID());
            dialog.SetCheck(CPelmixExit::IDC_DO_NOT_ASK_AGAIN, m_nTick);
            if (m_nExitAnswer == IDOK)
                dialog.OnOK();
            return m_nExitAnswer;
        };
        m_pDialog->OnInitDialog();
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pDialog.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }
    bool Closed() const { return !m_pView->m_endResults.empty(); }

    // Made once the fixture has pointed the settings file at its private folder.
    std::unique_ptr<CPmxSettings> m_pSettings;
    CPmxDeployment m_deployment;
    CIdleRunner m_runner;
    std::unique_ptr<CPelmixDlg> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
    int m_nExitShown = 0;
    int m_nExitAnswer = IDOK;
    int m_nTick = 0;
};

TEST_F(CPelmixDlgTest, TheTitleNamesTheProgramThenTheSession)
{
    EXPECT_EQ(u"Morvale x86 for MSSQL & DB2 2.1.5", m_pDialog->GetTitle());
    m_pDialog->GetWizard().SetSessionName(u"Nightly");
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
    EXPECT_EQ(indexOf(CPmxStepDestination::IDD) + 1, nCustomization);
    EXPECT_EQ(indexOf(CPmxStepExecution::IDD) - 1, nCustomization);
}

TEST_F(CPelmixDlgTest, TheSessionsStepIsThereOnlyWhenSessionsExistAtTheStart)
{
    CPmxWizard& wizard = m_pDialog->GetWizard();
    const int nWithout = wizard.GetStepCount();
    EXPECT_EQ(nullptr, dynamic_cast<CPmxStepSessions*>(wizard.GetStep(1)));
    EXPECT_NE(nullptr, dynamic_cast<CPmxStepExecution*>(wizard.GetStep(nWithout - 1)));

    // A session saved while the window is open joins at the next start.
    SaveSession(u"Nightly", u"SRC", u"good");
    EXPECT_EQ(nWithout, wizard.GetStepCount());
    m_pView.reset();
    m_pDialog = std::make_unique<CPelmixDlg>(*m_pSettings, m_runner, m_deployment);
    m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
    m_pDialog->OnInitDialog();
    CPmxWizard& restarted = m_pDialog->GetWizard();
    EXPECT_EQ(nWithout + 1, restarted.GetStepCount());
    EXPECT_NE(nullptr, dynamic_cast<CPmxStepSessions*>(restarted.GetStep(1)));
}

TEST_F(CPelmixDlgTest, ClosingDuringARunOnlyOffersTheStop)
{
    m_runner.m_bRunning = TRUE;
    CScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    m_pDialog->OnClose();
    boxes.Answer(IDNO);
    m_pDialog->OnClose();

    EXPECT_EQ(1, m_runner.m_nStops);
    EXPECT_FALSE(Closed());
    EXPECT_EQ(0, m_nExitShown);
    ASSERT_EQ(2u, boxes.GetCount());
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_CONFIRM_STOP_RUN), boxes.GetBoxes()[0].strText);
    EXPECT_EQ(MB_YESNO | MB_ICONWARNING, boxes.GetBoxes()[0].nType);
}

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

INSTANTIATE_TEST_SUITE_P(Cases, CPelmixDlgExitTest,
                         ::testing::Values(CExitCase{1, IDOK, 0, true, true, 1}, CExitCase{1, IDOK, 1, true, true, 0},
                                           CExitCase{1, IDCANCEL, 1, true, false, 1},
                                           CExitCase{0, IDCANCEL, 0, false, true, 0}));

TEST_F(CPelmixDlgTest, EnterAndEscapeNeverCloseTheWindowAndF1AsksForHelp)
{
    CScriptedMessageBox boxes;
    EXPECT_TRUE(m_pDialog->PreTranslateKey(CPmxDialog::VK_ESCAPE));
    EXPECT_TRUE(m_pDialog->PreTranslateKey(CPmxDialog::VK_RETURN));
    m_pDialog->OnOK();
    m_pDialog->OnCancel();
    EXPECT_FALSE(Closed());
    // No help page lies in the test's program folder: the box names the Welcome step's page.
    EXPECT_TRUE(m_pDialog->PreTranslateKey(CPmxDialog::VK_F1));
    ASSERT_EQ(1u, boxes.GetCount());
    EXPECT_NE(-1, boxes.GetBoxes()[0].strText.Find(u"help/20001.html"));
}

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
