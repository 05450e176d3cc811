#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <memory>
#include <string>

#include "gui/CQuietSchedulerPorts.h"
#include "CDialogViewChecks.h"
#include "gui/window/CPelmixDlg.h"
#include "config/CPmxConfigDialogDatabaseView.h"
#include "dialogs/CPelmixDlgView.h"
#include "gui/pages/CPmxConnection.h"
#include "gui/steps/CPmxConnectionStep.h"
#include "gui/services/CPmxDeployment.h"
#include "app/CPmxForms.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepConfig.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/steps/CSchedulerDlg.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "gui/CScriptedMessageBox.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableBuilder.h"
#include "CZxDatabaseConnectionInfo.h"
#include "shell/CShellSessionFixture.h"
#include "CViewTestApp.h"
#include "runner/IPmxRunObserver.h"
#include "runner/IPmxRunner.h"

namespace
{
// A runner that runs from Start until the test ends the run through the wizard's observer.
class CHeldRunner : public IPmxRunner
{
public:
    void Start(IPmxRunObserver* pObserver) override
    {
        m_pObserver = pObserver;
        m_bRunning = TRUE;
    }
    void Stop() override {}
    BOOL IsRunning() const override { return m_bRunning; }
    void End()
    {
        m_bRunning = FALSE;
        m_pObserver->OnRunEnded();
    }

private:
    IPmxRunObserver* m_pObserver = nullptr;
    BOOL m_bRunning = FALSE;
};

// The main window's real views, offscreen, with a saved session so that every step is there.
// Alt and a letter reaches one control only where no other visible control of the window shows
// that letter: the wizard's buttons, the steps' buttons, the step and the page shown on it.
class CMnemonicClashTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        SaveSession(u"Nightly", u"db_Nightly", u"script_Nightly");
        m_settings.SetHomeFolder(HomeFolder());
        m_settings.SetDataFolder(HomeFolder());
        m_settings.Load();
        // Without descriptions the steps passed on the way refuse at once (the boxes are
        // answered) instead of reading anything.
        m_settings.SetSourceConnection(nullptr);
        m_settings.SetDestinationConnection(nullptr);
        m_settings.SetAutoStore(0);
        m_pDialog = std::make_unique<CPelmixDlg>(m_settings, m_runner, m_deployment, m_schedulerPorts);
        m_pView = std::make_unique<CPelmixDlgView>(*m_pDialog, nullptr);
        m_pView->Initialize();
        m_pView->show();
        m_pWizardView = m_pView->findChild<CPmxDialogView*>(QString(), Qt::FindDirectChildrenOnly);
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pDialog.reset();
        CShellSessionFixture::TearDown();
    }

    CPmxWizard& Wizard() const { return m_pDialog->GetWizard(); }

    int FindStep(UINT nTemplate) const
    {
        return Wizard().FindStepIndex([nTemplate](const CPmxWizardStep& step) { return step.GetTemplateID() == nTemplate; });
    }

    // "Alt+X" and the text of each visible control that Alt reaches, for the letters shown
    // more than once; empty when there are none.
    std::string Clashes() const
    {
        QApplication::processEvents();
        QStringList letters;
        QStringList texts;
        for (QWidget* pWidget : m_pView->findChildren<QWidget*>())
        {
            if (!pWidget->isVisibleTo(m_pView.get()))
                continue;
            const QString strText = CDialogViewChecks::MnemonicText(*pWidget);
            const QString strLetter = QKeySequence::mnemonic(strText).toString(QKeySequence::PortableText);
            if (strLetter.isEmpty())
                continue;
            letters << strLetter;
            texts << strLetter + u' ' + strText;
        }
        QStringList clashes;
        for (qsizetype i = 0; i < letters.size(); ++i)
        {
            if (letters.count(letters[i]) > 1)
                clashes << texts[i];
        }
        return clashes.join(QStringLiteral(" | ")).toStdString();
    }

    // Each page of the connection step in turn, with the window's clashes.
    void ExpectNoClashOnEachPage(int nStep)
    {
        auto* pStep = dynamic_cast<CPmxConnectionStep*>(Wizard().GetStep(nStep));
        ASSERT_NE(nullptr, pStep);
        Wizard().SetActiveStep(nStep, FALSE);
        CPmxDialogView* pStepView = m_pWizardView->FindChildView(*pStep);
        ASSERT_NE(nullptr, pStepView);
        ASSERT_GT(pStep->GetPageCount(), 0);
        for (int i = 0; i < pStep->GetPageCount(); ++i)
        {
            pStep->StoreCurSel(pStep->GetKindComboID(), i);
            pStep->OnSelChange(pStep->GetKindComboID());
            CPmxConnection* pPage = pStep->GetShownPage();
            ASSERT_NE(nullptr, pPage);
            SCOPED_TRACE(pStep->GetCaption().ToUtf8() + " page " + std::to_string(i));
            CPmxDialogView* pPageView = pStepView->FindChildView(*pPage);
            ASSERT_NE(nullptr, pPageView);
            EXPECT_TRUE(pPageView->isVisible());
            EXPECT_EQ(Clashes(), "");
        }
    }

    CPmxSettings m_settings;
    CPmxDeployment m_deployment;
    CQuietSchedulerPorts m_schedulerPorts;
    CHeldRunner m_runner;
    CScriptedMessageBox m_box;
    std::unique_ptr<CPelmixDlg> m_pDialog;
    std::unique_ptr<CPelmixDlgView> m_pView;
    CPmxDialogView* m_pWizardView = nullptr;
};

TEST_F(CMnemonicClashTest, EveryStepWithEachOfItsPagesShowsEachLetterOnce)
{
    ASSERT_NE(nullptr, m_pWizardView);
    ASSERT_EQ(Wizard().GetStepCount() - 1, FindStep(CSchedulerDlg::IDD));
    ASSERT_EQ(Wizard().GetStepCount() - 2, FindStep(CPmxStepExecution::IDD));
    // The last step first: the way back checks nothing.
    for (int nStep = Wizard().GetStepCount() - 1; nStep >= 0; --nStep)
    {
        if (dynamic_cast<CPmxConnectionStep*>(Wizard().GetStep(nStep)) != nullptr)
        {
            ExpectNoClashOnEachPage(nStep);
            continue;
        }
        Wizard().SetActiveStep(nStep, FALSE);
        SCOPED_TRACE(Wizard().GetStep(nStep)->GetCaption().ToUtf8());
        EXPECT_EQ(nStep, Wizard().GetCurrentIndex());
        EXPECT_EQ(Clashes(), "");
    }
    // The saved session brings the Sessions step; the Customization step was walked too.
    EXPECT_GE(FindStep(CPmxStepSessions::IDD), 0);
    EXPECT_GE(FindStep(CPmxStepConfig::IDD), 0);
}

TEST_F(CMnemonicClashTest, TheExecutionStepShowsEachLetterOnceDuringAndAfterARun)
{
    const int nExecution = FindStep(CPmxStepExecution::IDD);
    Wizard().SetActiveStep(nExecution, FALSE);
    EXPECT_EQ(Clashes(), "");
    // Commit starts the run: Cancel becomes Stop.
    Wizard().OnCommand(CPmxWizard::IDC_NEXT);
    ASSERT_TRUE(m_runner.IsRunning());
    EXPECT_EQ(Clashes(), "");
    m_runner.End();
    QApplication::processEvents();
    EXPECT_EQ(Clashes(), "");
}
// The database element's options beside the tree, the step's first choice: every control of
// the page is shown with the wizard's steps and buttons.
TEST_F(CMnemonicClashTest, TheCustomizationStepBesideTheDatabaseOptionsShowsEachLetterOnce)
{
    m_settings.SetSourceStructure(std::make_unique<CTestDatabaseInfo>(DB_MSSQL));
    m_settings.SetDestinationStructure(std::make_unique<CTestDatabaseInfo>(DB_MSSQL));
    auto pTarget = std::make_unique<CTestDatabaseInfo>(DB_MSSQL);
    CTestTableBuilder::AddTable(*pTarget, u"orders", {{u"id", DT_NUMBER}});
    pTarget->SetWithTriggers(1);
    pTarget->SetWithBidirectional(1);
    m_settings.SetTargetStructure(std::move(pTarget));
    Wizard().SetActiveStep(FindStep(CPmxStepConfig::IDD), FALSE);
    QApplication::processEvents();
    auto* pPage = m_pView->findChild<CPmxConfigDialogDatabaseView*>();
    ASSERT_NE(nullptr, pPage);
    ASSERT_TRUE(pPage->isVisible());
    EXPECT_EQ(Clashes(), "");
}
} // namespace
