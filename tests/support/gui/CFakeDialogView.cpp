/*
 * Plays the window for dialog logic without a GUI: requests are recorded in public lists, and
 * questions are answered by functions the test sets. Deferred calls go through one mutex-guarded
 * queue in the root view and run when the test calls RunPosted or FinishOpeners.
 */
#include "CFakeDialogView.h"

#include "gui/services/CPmxAddressOpener.h"
#include "gui/base/CPmxDialog.h"

// A view without a given root is its own root. CreateChild passes the root on, so nested pages
// share it at any depth.
CFakeDialogView::CFakeDialogView(CPmxDialog& dialog, CFakeDialogView* pRoot)
    : m_dialog(dialog), m_pRoot(pRoot != nullptr ? pRoot : this)
{
    m_dialog.AttachView(this);
}

CFakeDialogView::~CFakeDialogView()
{
    // Opener callbacks hold a pointer to this view, so they must finish before its members go.
    CPmxAddressOpener::WaitAll();
    // Another view may have been attached since; that one is left in place.
    if (m_dialog.GetView() == this)
        m_dialog.AttachView(nullptr);
}

int CFakeDialogView::RunPosted()
{
    int nRun = 0;
    for (;;)
    {
        std::function<void()> fnCall;
        {
            const std::lock_guard<std::mutex> guard(m_postLock);
            if (m_posted.empty())
                return nRun;
            fnCall = std::move(m_posted.front());
            m_posted.pop_front();
        }
        // Runs outside the lock, because the call may itself Post, which takes the same mutex.
        fnCall();
        ++nRun;
    }
}

int CFakeDialogView::FinishOpeners()
{
    CPmxAddressOpener::WaitAll();
    return RunPosted();
}

size_t CFakeDialogView::PostedCount() const
{
    const std::lock_guard<std::mutex> guard(m_postLock);
    return m_posted.size();
}

void CFakeDialogView::OnControlChanged(UINT nId)
{
    m_changed.push_back(nId);
}

void CFakeDialogView::EndDialog(int nResult)
{
    m_endResults.push_back(nResult);
}

void CFakeDialogView::SetFocus(UINT nId)
{
    m_focus.push_back(nId);
}

void CFakeDialogView::SetTimer(UINT nEvent, UINT nElapseMs)
{
    m_timers[nEvent] = nElapseMs;
}

void CFakeDialogView::KillTimer(UINT nEvent)
{
    m_timers.erase(nEvent);
}

int CFakeDialogView::DoModal(CPmxDialog& dialog)
{
    return m_fnModal ? m_fnModal(dialog) : -1;
}

BOOL CFakeDialogView::CreateChild(CPmxDialog& dialog)
{
    m_children.push_back(&dialog);
    // The child's view attaches itself in its constructor, so it is in place before OnInitDialog
    // runs.
    m_childViews.push_back(std::make_unique<CFakeDialogView>(dialog, m_pRoot));
    dialog.OnInitDialog();
    return TRUE;
}

CString CFakeDialogView::PickFolder(const CString& strTitle, const CString& strStart)
{
    return m_fnPickFolder ? m_fnPickFolder(strTitle, strStart) : CString();
}

CString CFakeDialogView::PickFile(const CString& strTitle, const CString& strFilter, const CString& strStart, BOOL bSave)
{
    return m_fnPickFile ? m_fnPickFile(strTitle, strFilter, strStart, bSave) : CString();
}

void CFakeDialogView::OpenAddress(const CString& strAddress, std::function<void(int nExitCode)> fnDone)
{
    m_addresses.push_back(strAddress);
    // The exit code is posted, so fnDone runs inside RunPosted and not in the opener's callback.
    if (m_bRealOpener)
        CPmxAddressOpener::Open(strAddress, [this, fnDone](int nExitCode) { Post([fnDone, nExitCode] { fnDone(nExitCode); }); });
}

void CFakeDialogView::Post(std::function<void()> fnCall)
{
    // A child's own queue stays empty, so RunPosted has to be called on the root.
    if (m_pRoot != this)
    {
        m_pRoot->Post(std::move(fnCall));
        return;
    }
    const std::lock_guard<std::mutex> guard(m_postLock);
    m_posted.push_back(std::move(fnCall));
}
