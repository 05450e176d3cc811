#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "gui/base/CPmxDialog.h"
#include "IZxWaitDialogPort.h"

// The modal dialog shown while the engine reads a structure on its worker thread: what is being
// done, a busy bar and the time passed. Only Close ends it, never a key or the window's close
// button. DoModal runs on the GUI thread and Close comes once from the worker, at any moment:
// before DoModal, while the form is being made, or while it shows. A flag under a lock keeps
// that close, and the form looks at it again once its modal loop runs, so none is ever lost and
// Close never waits. Each DoModal takes one Close, so the dialog serves one request after
// another; where no form can show, DoModal simply waits for the Close.
class CWaitDlg : public CPmxDialog, public IZxWaitDialogPort
{
public:
    static constexpr UINT IDD = 2700;
    static constexpr UINT IDC_TEXT = 2701;
    static constexpr UINT IDC_BUSY = 2702;
    static constexpr UINT IDC_ELAPSED = 2703;
    static constexpr UINT kElapsedTimer = 1;

    using CClock = std::function<std::chrono::steady_clock::time_point()>;

    // strText says what is being done; fnNow tells the time (the steady clock, or a test's).
    CWaitDlg(CPmxDialog* pParent, const CString& strText, CClock fnNow = &std::chrono::steady_clock::now);

    // --- IZxWaitDialogPort
    void DoModal() override;
    void Close() override;

    // The view is going away: Close must no longer reach it, however its form ended.
    void ForgetView(const IPmxDialogView* pView);

    BOOL OnInitDialog() override;
    void OnTimer(UINT nEvent) override;
    BOOL PreTranslateKey(int nKey) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    // On the GUI thread: ends the form when Close has come.
    void EndIfClosed();
    void ShowElapsed();

    CString m_strText;
    CClock m_fnNow;
    std::chrono::steady_clock::time_point m_start;
    std::mutex m_lock;
    bool m_bClosed = false;
    std::condition_variable m_closed;
    // The view of the form while it shows; Close posts the end to it.
    IPmxDialogView* m_pShowing = nullptr;
};
