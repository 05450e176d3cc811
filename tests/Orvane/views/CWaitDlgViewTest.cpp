#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <thread>

#include "CDialogViewChecks.h"
#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "app/CPmxForms.h"
#include "CViewTestApp.h"
#include "CZxCoreInfo.h"
#include "gui/dialogs/CWaitDlg.h"
#include "dialogs/CWaitDlgView.h"

namespace
{
// The engine's request runner with its work given by the test.
class CRequestRunner : public CZxCoreInfo
{
public:
    using CZxCoreInfo::CZxCoreInfo;
    using CZxCoreInfo::RunRequest;
};

// A wait dialog over a parent window, shown through the forms as the engine's requests show it.
// A guard ends any modal loop left running, so that a lost close fails the test instead of
// hanging it.
class CWaitDlgViewTest : public ::testing::Test
{
protected:
    CWaitDlgViewTest()
    {
        m_guard.setSingleShot(true);
        m_guard.setInterval(30000);
        QObject::connect(&m_guard, &QTimer::timeout, [this] {
            m_bGuardFired = true;
            m_dialog.Close();
            if (auto* pModal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                pModal->done(-1);
        });
        m_guard.start();
    }

    ~CWaitDlgViewTest() override
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    void CloseFromWorker()
    {
        m_worker = std::thread([this] { m_dialog.Close(); });
    }

    static CWaitDlgView* ShownView()
    {
        return qobject_cast<CWaitDlgView*>(QApplication::activeModalWidget());
    }

    // The application and the forms come before any widget.
    struct CApplication
    {
        CApplication()
        {
            CViewTestApp::Ensure();
            CPmxForms::RegisterAll();
        }
    } m_application;
    CPmxDialog m_parent;
    CPmxDialogView m_parentView{m_parent, nullptr};
    CWaitDlg m_dialog{&m_parent, u"Reading the tables of \"Sales & Costs\""};
    std::thread m_worker;
    QTimer m_guard;
    bool m_bGuardFired = false;
};

TEST_F(CWaitDlgViewTest, ShowsWhatIsDoneABusyBarAndTheTimeAndOnlyTheCloseEndsIt)
{
    bool bChecked = false;
    QTimer::singleShot(0, [&] {
        CWaitDlgView* pView = ShownView();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(CDialogViewChecks::MissingIds(*pView, {CWaitDlg::IDC_TEXT, CWaitDlg::IDC_BUSY, CWaitDlg::IDC_ELAPSED}),
                  QStringList());
        EXPECT_EQ(pView->findChild<QLabel*>(CDialogViewChecks::Name(CWaitDlg::IDC_TEXT))->text(), QStringLiteral("Reading the tables of \"Sales & Costs\""));
        auto* pBusy = pView->findChild<QProgressBar*>(CDialogViewChecks::Name(CWaitDlg::IDC_BUSY));
        EXPECT_EQ(pBusy->minimum(), 0);
        EXPECT_EQ(pBusy->maximum(), 0);
        EXPECT_EQ(pView->findChild<QLabel*>(CDialogViewChecks::Name(CWaitDlg::IDC_ELAPSED))->text(), QStringLiteral("Elapsed: 0:00"));
        QTest::keyClick(pView, Qt::Key_Escape);
        QTest::keyClick(pView, Qt::Key_Return);
        QTest::keyClick(pView, Qt::Key_Enter);
        pView->close();
        QApplication::processEvents();
        EXPECT_TRUE(pView->isVisible());
        bChecked = true;
        CloseFromWorker();
    });
    m_dialog.DoModal();
    EXPECT_TRUE(bChecked);
    EXPECT_FALSE(m_bGuardFired);
}

TEST_F(CWaitDlgViewTest, ACloseBeforeDoModalReturnsAtOnceWithoutShowing)
{
    CloseFromWorker();
    m_worker.join();
    bool bLoopRan = false;
    QTimer::singleShot(0, [&] { bLoopRan = true; });
    m_dialog.DoModal();
    EXPECT_FALSE(bLoopRan);
    QApplication::processEvents();
    EXPECT_TRUE(bLoopRan);
}

TEST_F(CWaitDlgViewTest, TheEnginesRequestShowsItWhileItsWorkerRunsAndEndsItWhenDone)
{
    std::promise<bool> shown;
    QTimer::singleShot(0, [&] { shown.set_value(ShownView() != nullptr); });
    std::future<bool> isShown = shown.get_future();
    bool bShownWhileWorking = false;
    CRequestRunner runner(m_parentView.GetWindowHandle());
    const BOOL bDone = runner.RunRequest(
        [&] {
            // Bounded only so that a form that never shows fails the test instead of hanging it.
            bShownWhileWorking = isShown.wait_for(std::chrono::seconds(30)) == std::future_status::ready && isShown.get();
            return TRUE;
        },
        FALSE, &m_dialog);
    EXPECT_TRUE(bDone);
    EXPECT_TRUE(bShownWhileWorking);
    EXPECT_FALSE(m_bGuardFired);
}

TEST_F(CWaitDlgViewTest, ACloseAfterItsFormWentOtherwiseReachesNoView)
{
    {
        CWaitDlgView view(m_dialog, &m_parentView);
        view.Initialize();
    }
    // Under the address sanitizer a post to the gone view fails the run.
    CloseFromWorker();
    m_worker.join();
    QApplication::processEvents();
}

// A close while the form is being made, before or after its OnInitDialog, ends it once its
// modal loop runs.
class CWaitDlgViewStartTest : public CWaitDlgViewTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CWaitDlgViewStartTest, ACloseWhileTheFormIsMadeEndsItOnceItShows)
{
    const bool bAfterInit = GetParam();
    CWaitDlgView view(m_dialog, &m_parentView);
    if (bAfterInit)
        view.Initialize();
    CloseFromWorker();
    m_worker.join();
    if (!bAfterInit)
        view.Initialize();
    EXPECT_EQ(view.exec(), IDOK);
    EXPECT_FALSE(m_bGuardFired);
}

INSTANTIATE_TEST_SUITE_P(Moments, CWaitDlgViewStartTest, ::testing::Values(false, true));
} // namespace
