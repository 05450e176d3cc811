/*
 * Shows a wait dialog with a running clock until Close is called. m_lock guards m_bClosed and
 * m_pShowing, the state both threads share: OnInitDialog publishes the view, Close sets the flag
 * and posts EndIfClosed to that view, and DoModal clears the flag for the next request.
 */
#include "CWaitDlg.h"

#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"

CWaitDlg::CWaitDlg(CPmxDialog* pParent, const CString& strText, CClock fnNow)
    : CPmxDialog(IDD, pParent), m_strText(strText), m_fnNow(std::move(fnNow))
{
}

void CWaitDlg::DoModal()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        // A Close that came first is used up here, and no form is made.
        if (m_bClosed)
        {
            m_bClosed = false;
            return;
        }
    }
    const int nResult = CPmxDialog::DoModal();
    std::unique_lock<std::mutex> lock(m_lock);
    m_pShowing = nullptr;
    // Without a form nothing shows, but the caller still returns only once the work is over.
    if (nResult == -1)
        m_closed.wait(lock, [this] { return m_bClosed; });
    m_bClosed = false;
}

void CWaitDlg::Close()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_bClosed = true;
    m_closed.notify_all();
    if (m_pShowing != nullptr)
    {
        // Posted, not called: EndIfClosed works on the form and takes m_lock itself, which is held
        // here and isn't recursive.
        m_pShowing->Post([this] { EndIfClosed(); });
        // The form ends with that call; nothing may reach its view from here on.
        m_pShowing = nullptr;
    }
}

void CWaitDlg::ForgetView(const IPmxDialogView* pView)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_pShowing == pView)
        m_pShowing = nullptr;
}

BOOL CWaitDlg::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    CString strText = m_strText;
    // Doubled so that an ampersand in the text is shown and not taken as a mnemonic mark.
    strText.Replace(u"&", u"&&");
    SetDlgItemText(IDC_TEXT, strText);
    SetRange(IDC_BUSY, 0, 0);
    m_start = m_fnNow();
    ShowElapsed();
    IPmxDialogView* pView = GetView();
    if (pView == nullptr)
        return TRUE;
    pView->SetTimer(kElapsedTimer, 1000);
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_bClosed)
        // Closed while the form was being made: the posted call runs once the modal loop does.
        pView->Post([this] { EndIfClosed(); });
    else
        m_pShowing = pView;
    return TRUE;
}

void CWaitDlg::OnTimer(UINT nEvent)
{
    if (nEvent == kElapsedTimer)
        ShowElapsed();
}

BOOL CWaitDlg::PreTranslateKey(int nKey)
{
    return nKey == VK_ESCAPE || nKey == VK_RETURN;
}

void CWaitDlg::OnOK()
{
}

void CWaitDlg::OnCancel()
{
}

void CWaitDlg::OnClose()
{
}

void CWaitDlg::EndIfClosed()
{
    {
        // The scope releases the lock before EndDialog, so a ForgetView made while the form ends
        // can't block on it.
        const std::lock_guard<std::mutex> guard(m_lock);
        if (!m_bClosed)
            return;
    }
    if (GetView() != nullptr)
        GetView()->KillTimer(kElapsedTimer);
    EndDialog(IDOK);
}

void CWaitDlg::ShowElapsed()
{
    const long long nSeconds = std::chrono::duration_cast<std::chrono::seconds>(m_fnNow() - m_start).count();
    CString strTime;
    // Under an hour the form is m:ss, from then on h:mm:ss: 75 seconds give 1:15, 3725 give
    // 1:02:05.
    if (nSeconds < 3600)
        strTime.Format(u"%lld:%02lld", nSeconds / 60, nSeconds % 60);
    else
        strTime.Format(u"%lld:%02lld:%02lld", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    CString strElapsed;
    strElapsed.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_ELAPSED), strTime.GetString());
    SetDlgItemText(IDC_ELAPSED, strElapsed);
}
