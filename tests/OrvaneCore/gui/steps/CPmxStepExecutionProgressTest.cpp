#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/CQuietWizardOwner.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "runner/IPmxRunner.h"
#include "runner/IPmxRunObserver.h"
#include "gui/wizard/IPmxWizardOwner.h"

namespace
{
using CProgress = std::pair<int, int>;

// A runner whose run is played by the test: its progress reports and its end, from a thread of
// their own, as the engine's run makes them.
class CPlayedRunner : public IPmxRunner
{
public:
    void Start(IPmxRunObserver* pObserver) override
    {
        m_pObserver = pObserver;
        m_nRunning = 1;
    }
    void Stop() override {}
    BOOL IsRunning() const override { return m_nRunning.load(); }
    void Play(const std::vector<CProgress>& reports)
    {
        std::thread([&] {
            for (const auto& [nOperation, nTotal] : reports)
                m_pObserver->OnRunProgress(nOperation, nTotal);
            m_nRunning = 0;
            m_pObserver->OnRunEnded();
        }).join();
    }

private:
    IPmxRunObserver* m_pObserver = nullptr;
    std::atomic<int> m_nRunning{0};
};

// The Execution step alone in a wizard, over a fresh settings folder.
class CPmxStepExecutionProgressTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pSettings->SetAutoStore(0);
        m_pWizard = std::make_unique<CPmxWizard>(*m_pSettings, m_runner, m_deployment, nullptr, m_owner);
        m_pView = std::make_unique<CFakeDialogView>(*m_pWizard);
        m_pWizard->OnInitDialog();
        auto pStep = std::make_unique<CPmxStepExecution>(m_pSettings.get(), m_pWizard.get());
        m_pStep = pStep.get();
        m_pWizard->AddStep(std::move(pStep));
        m_pWizard->CreateStepButtons();
        m_pView->RunPosted();
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pWizard.reset();
        CShellSessionFixture::TearDown();
    }

    CScriptedMessageBox m_box;
    std::unique_ptr<CPmxSettings> m_pSettings;
    CPmxDeployment m_deployment;
    CQuietWizardOwner m_owner;
    CPlayedRunner m_runner;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CFakeDialogView> m_pView;
    CPmxStepExecution* m_pStep = nullptr;
};

TEST_F(CPmxStepExecutionProgressTest, AfterARunTheBarsShowWhereItGotToNotItsClosingReset)
{
    // Every run reports (0, 0) as it starts and again as it ends; the runs follow one another
    // in the same step, so that what one reached must not show for the next.
    const struct
    {
        const char* pszRun;
        std::vector<CProgress> reports;
        CProgress shown;
    } kCases[] = {
        {"whole", {{0, 0}, {50, 40}, {0, 95}, {100, 100}, {0, 0}}, {100, 100}},
        {"stopped", {{0, 0}, {40, 30}, {0, 0}}, {40, 30}},
        {"failed at once", {{0, 0}, {0, 0}}, {0, 0}},
        {"an operation back at 0 mid-way", {{0, 0}, {30, 20}, {0, 20}, {0, 0}}, {0, 20}},
        {"no closing reset", {{0, 0}, {70, 60}}, {70, 60}},
    };
    for (const auto& c : kCases)
    {
        m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
        ASSERT_TRUE(m_runner.IsRunning()) << c.pszRun;
        m_runner.Play(c.reports);
        m_pView->RunPosted();
        EXPECT_EQ(c.shown.first, m_pStep->GetControl(CPmxStepExecution::IDC_OPERATION).m_nPos) << c.pszRun;
        EXPECT_EQ(c.shown.second, m_pStep->GetControl(CPmxStepExecution::IDC_TOTAL).m_nPos) << c.pszRun;
        EXPECT_TRUE(m_pWizard->IsControlEnabled(CPmxWizard::IDC_NEXT)) << c.pszRun;
    }
    EXPECT_EQ(0u, m_box.GetCount());
}
} // namespace
