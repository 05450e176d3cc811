/*
 * Checks a wait dialog that a worker thread closes while the GUI thread sits in DoModal. A fake
 * parent view stands in for the modal loop: it runs the test's function, which starts the form,
 * calls Close from another thread and runs what was posted. The tests place that Close before the
 * form, during its start, after it, and where no form can be shown. They also check that the user
 * cannot end the dialog and that the elapsed time is shown correctly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "gui/CFakeDialogView.h"
#include "gui/dialogs/CWaitDlg.h"

namespace
{
using namespace std::chrono_literals;

// A wait dialog over a parent whose fake view plays the modal form: the test's function runs in
// place of the form's modal loop, with the dialog's own fake view attached.
class CWaitDlgTest : public ::testing::Test
{
protected:
    CWaitDlgTest() : m_parentView(m_parent)
    {
        // Runs inside DoModal. The view is made before the test's function because Init and Close
        // work through it, and it is kept in the fixture so that a test can still read the results
        // after DoModal returns.
        m_parentView.m_fnModal = [this](CPmxDialog& dialog) {
            ++m_nShown;
            m_pView = std::make_unique<CFakeDialogView>(dialog);
            m_fnShow();
            return m_pView->m_endResults.empty() ? IDCANCEL : m_pView->m_endResults.back();
        };
    }

    // The form starts: the form's texts, then OnInitDialog.
    void Init()
    {
        m_dialog.StoreText(CWaitDlg::IDC_TEXT, CString());
        m_dialog.StoreText(CWaitDlg::IDC_ELAPSED, CString());
        m_dialog.OnInitDialog();
    }

    // Close on a thread of its own, as the engine's worker calls it.
    void CloseFromWorker()
    {
        // The join makes sure Close has finished before the test goes on, so what it posted is
        // there for RunPosted.
        std::thread worker([this] { m_dialog.Close(); });
        worker.join();
    }

    std::string Elapsed() const { return m_dialog.GetDlgItemText(CWaitDlg::IDC_ELAPSED).ToUtf8(); }

    CPmxDialog m_parent;
    CFakeDialogView m_parentView;
    std::chrono::steady_clock::time_point m_now;
    // The clock reads m_now at each call, so a test moves time by assigning to it and needs no
    // real waiting.
    CWaitDlg m_dialog{&m_parent, u"Reading the structure of \"A&B\"", [this] { return m_now; }};
    std::unique_ptr<CFakeDialogView> m_pView;
    // Set this before a DoModal that reaches the form; calling an empty std::function throws.
    std::function<void()> m_fnShow;
    int m_nShown = 0;
};

// The close is remembered, so DoModal returns without asking the parent view for a form.
TEST_F(CWaitDlgTest, ACloseBeforeDoModalEndsItAtOnceWithoutAForm)
{
    CloseFromWorker();
    m_dialog.DoModal();
    EXPECT_EQ(m_nShown, 0);
}

// Where the worker's Close falls: while the form is being made, or once it shows.
class CWaitDlgCloseTest : public CWaitDlgTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CWaitDlgCloseTest, ACloseFromTheWorkerEndsTheShownFormOnTheGuiThread)
{
    const bool bAfterInit = GetParam();
    m_fnShow = [&] {
        if (!bAfterInit)
            CloseFromWorker();
        Init();
        if (bAfterInit)
            CloseFromWorker();
        // Nothing ends on the worker's thread: the end waits for the modal loop.
        EXPECT_TRUE(m_pView->m_endResults.empty());
        // Plays the modal loop: the posted end runs here, on the GUI thread, and the timer has to
        // be gone with it.
        m_pView->RunPosted();
        EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
        EXPECT_TRUE(m_pView->m_timers.empty());
    };
    m_dialog.DoModal();
    EXPECT_EQ(m_nShown, 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, CWaitDlgCloseTest, ::testing::Values(false, true));

TEST_F(CWaitDlgTest, ACloseRacingTheFormsStartIsNeverLost)
{
    // One round may miss the critical moment, so the race is run 200 times with fresh objects, and
    // the round number is reported on failure.
    for (int i = 0; i < 200; ++i)
    {
        CPmxDialog parent;
        CFakeDialogView parentView(parent);
        CWaitDlg dialog(&parent, u"Reading");
        std::unique_ptr<CFakeDialogView> pView;
        parentView.m_fnModal = [&](CPmxDialog& shown) {
            pView = std::make_unique<CFakeDialogView>(shown);
            std::latch start(2);
            std::thread worker([&] {
                // Both threads leave the latch together, which lets Close and OnInitDialog
                // overlap.
                start.arrive_and_wait();
                dialog.Close();
            });
            start.arrive_and_wait();
            dialog.OnInitDialog();
            // Joined before RunPosted, otherwise the end could be posted after the queue was run
            // and the round would fail wrongly.
            worker.join();
            pView->RunPosted();
            return IDOK;
        };
        dialog.DoModal();
        ASSERT_EQ(pView->m_endResults, std::vector<int>{IDOK}) << "round " << i;
    }
}

TEST_F(CWaitDlgTest, EachDoModalWaitsForACloseOfItsOwn)
{
    m_fnShow = [&] {
        Init();
        CloseFromWorker();
        m_pView->RunPosted();
    };
    // The close of the first run must not count for the second, or the form would be shown only
    // once.
    m_dialog.DoModal();
    m_dialog.DoModal();
    EXPECT_EQ(m_nShown, 2);
    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
}

TEST_F(CWaitDlgTest, WithoutAFormDoModalWaitsForTheClose)
{
    std::thread worker;
    m_parentView.m_fnModal = [&](CPmxDialog&) {
        worker = std::thread([this] { m_dialog.Close(); });
        // The parent's -1 stands for a form that could not be shown. DoModal then has to block
        // until the worker calls Close, or its caller would go on while the work still runs.
        return -1;
    };
    m_dialog.DoModal();
    worker.join();
    // Returning at all is the proof; the next request waits for a close of its own.
    m_parentView.m_fnModal = [this](CPmxDialog&) {
        ++m_nShown;
        CloseFromWorker();
        return -1;
    };
    m_dialog.DoModal();
    EXPECT_EQ(m_nShown, 1);
}

TEST_F(CWaitDlgTest, NoKeyNorButtonNorTheCloseButtonEndsIt)
{
    m_fnShow = [&] {
        Init();
        // True means the key is swallowed. F1 is let through, so only the keys that could end the
        // dialog are held back.
        EXPECT_TRUE(m_dialog.PreTranslateKey(CPmxDialog::VK_ESCAPE));
        EXPECT_TRUE(m_dialog.PreTranslateKey(CPmxDialog::VK_RETURN));
        EXPECT_FALSE(m_dialog.PreTranslateKey(CPmxDialog::VK_F1));
        m_dialog.OnOK();
        m_dialog.OnCancel();
        m_dialog.OnCommand(IDOK);
        m_dialog.OnCommand(IDCANCEL);
        m_dialog.OnClose();
        // Runs the queue before the check, so an end that was merely posted would be caught too.
        m_pView->RunPosted();
        EXPECT_TRUE(m_pView->m_endResults.empty());
        CloseFromWorker();
        m_pView->RunPosted();
    };
    m_dialog.DoModal();
    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
}

TEST_F(CWaitDlgTest, ShowsWhatIsDoneABusyBarAndTheTimePassedEachSecond)
{
    m_fnShow = [&] {
        Init();
        EXPECT_EQ(m_dialog.GetDlgItemText(CWaitDlg::IDC_TEXT).ToUtf8(), "Reading the structure of \"A&&B\"");
        const CPmxControlState* pBusy = m_dialog.FindControl(CWaitDlg::IDC_BUSY);
        ASSERT_NE(pBusy, nullptr);
        EXPECT_EQ(pBusy->m_nMin, 0);
        // An empty range, 0 to 0, is what makes the bar a busy bar without a position.
        EXPECT_EQ(pBusy->m_nMax, 0);
        EXPECT_EQ(m_pView->m_timers, (std::map<UINT, UINT>{{CWaitDlg::kElapsedTimer, 1000}}));
        EXPECT_EQ(Elapsed(), "Elapsed: 0:00");
        const struct
        {
            std::chrono::seconds passed;
            std::string strShown;
        } ticks[] = {{5s, "Elapsed: 0:05"}, {59s, "Elapsed: 0:59"}, {65s, "Elapsed: 1:05"},
                     {3599s, "Elapsed: 59:59"}, {3725s, "Elapsed: 1:02:05"}, {36000s, "Elapsed: 10:00:00"}};
        const auto start = m_now;
        for (const auto& tick : ticks)
        {
            // The extra 400 ms show that the time is cut to whole seconds: 59.4 s still reads
            // 0:59. Hours appear only from 3600 s on, so 3599 gives 59:59 and 3725, which is 3600
            // + 2 * 60 + 5, gives 1:02:05.
            m_now = start + tick.passed + 400ms;
            m_dialog.OnTimer(CWaitDlg::kElapsedTimer);
            EXPECT_EQ(Elapsed(), tick.strShown);
        }
        CloseFromWorker();
        m_pView->RunPosted();
    };
    m_dialog.DoModal();
}
} // namespace
