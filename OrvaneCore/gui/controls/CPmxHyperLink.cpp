/*
 * Tracks the hover, pressed and visited states of a link and opens its address through the owner's
 * view. A click or the space key leads to Open, which resolves the address and hands it to the
 * view. The exit code comes back through OnOpened, which marks the link visited or shows why it
 * failed. Changes of state end in Redraw, so the widget can pick up the new colour.
 */
#include "CPmxHyperLink.h"

#include "gui/services/CPmxAddressOpener.h"
#include "gui/base/CPmxDialog.h"
#include "gui/base/IPmxDialogView.h"

namespace
{
// The opener's codes as the user is told them: xdg-open's 2 is a missing file, its 3 (no tool
// for the address) and a missing xdg-open both mean no program is there to open it.
constexpr char16_t kFileNotFound[] = u"The specified file was not found.";
constexpr char16_t kNoApplication[] = u"There is no application associated\nwith the given filename extension.";
constexpr char16_t kUnknownError[] = u"Unknown Error (%d) occurred.";
} // namespace

CPmxHyperLink::CPmxHyperLink(CPmxDialog& owner, UINT nId, const CPmxDeployment& deployment)
    : m_owner(owner), m_nId(nId), m_deployment(deployment)
{
}

void CPmxHyperLink::SetOptions(DWORD nOptions)
{
    m_nOptions = nOptions;
    Redraw();
}

CString CPmxHyperLink::GetURL() const
{
    return m_strURL.IsEmpty() ? m_owner.GetDlgItemText(m_nId) : m_strURL;
}

void CPmxHyperLink::SetURL(const CString& strURL)
{
    m_strURL = strURL;
    // Text already in the control stays as the label, so a link can show words and open another
    // address.
    if (m_owner.GetDlgItemText(m_nId).IsEmpty())
        m_owner.SetDlgItemText(m_nId, AsStaticText(strURL));
    Redraw();
}

COLORREF CPmxHyperLink::GetColor() const
{
    // Hover wins over pressed: with the default options a link pressed under the mouse keeps the
    // hover colour.
    if (m_bHover && HasOption(kHoverColor))
        return kColorHover;
    if (HasOption(kNoPressedColor) || !m_bPressed)
        return m_bVisited ? kColorVisited : kColorNormal;
    return kColorPressed;
}

void CPmxHyperLink::OnMouseEnter()
{
    m_bHover = TRUE;
    Redraw();
}

void CPmxHyperLink::OnMouseLeave()
{
    m_bHover = FALSE;
    Redraw();
}

void CPmxHyperLink::OnMousePress()
{
    if (HasOption(kFocusOnPress) && m_owner.GetView() != nullptr)
        m_owner.GetView()->SetFocus(m_nId);
    if (HasOption(kOpenOnPress))
        Open();
    m_bPressed = TRUE;
    Redraw();
}

void CPmxHyperLink::OnMouseRelease(BOOL bOverLink)
{
    // Read before it is cleared, so a release counts as a click only after a press on this link.
    // With kOpenOnPress the press has already opened the address, and opening here would do it
    // twice.
    const BOOL bWasPressed = m_bPressed;
    m_bPressed = FALSE;
    Redraw();
    if (bWasPressed && bOverLink && !HasOption(kOpenOnPress))
        Open();
}

BOOL CPmxHyperLink::OnKey(int nKey)
{
    if (nKey != CPmxDialog::VK_SPACE)
        return FALSE;
    Open();
    return TRUE;
}

void CPmxHyperLink::Open()
{
    CString strAddress = GetURL();
    if (strAddress == kReadMore)
        strAddress = m_deployment.GetProductPage();
    IPmxDialogView* pView = m_owner.GetView();
    // The owner hides a link whose address the installation does not give.
    if (strAddress.IsEmpty() || pView == nullptr)
        return;
    // The callback keeps the this pointer and may run after Open has returned, so the link must
    // still exist then.
    pView->OpenAddress(strAddress, [this](int nExitCode) { OnOpened(nExitCode); });
}

void CPmxHyperLink::OnOpened(int nExitCode)
{
    if (nExitCode != 0)
    {
        // The visited state stays as it was: the user has not seen the page.
        m_owner.MessageBox(GetOpenFailureText(nExitCode), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_bVisited = TRUE;
    Redraw();
}

CString CPmxHyperLink::GetOpenFailureText(int nExitCode)
{
    CString strCause;
    if (nExitCode == 2)
        strCause = kFileNotFound;
    else if (nExitCode == 3 || nExitCode == CPmxAddressOpener::kNoOpener)
        strCause = kNoApplication;
    else
        strCause.Format(kUnknownError, nExitCode);
    return CString(u"Can't open link:\n\n") + strCause;
}

CString CPmxHyperLink::AsStaticText(const CString& strAddress)
{
    CString strText = strAddress;
    strText.Replace(u"&", u"&&");
    return strText;
}

void CPmxHyperLink::Redraw() const
{
    if (m_fnRedraw)
        m_fnRedraw();
}
