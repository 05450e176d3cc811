/*
 * Keeps a dialog's controls as plain state in a map and passes changes to the view, if one is
 * attached. The setters write the state and then call Changed, which tells the view to show that
 * control again; the Store methods write what the user did and tell nobody. Events arrive through
 * the virtual On methods, whose defaults do little beyond ending the dialog on OK and Cancel.
 * Showing a dialog goes through the parent's view, ending it through its own.
 */
#include "CPmxDialog.h"

#include "CZxMessageBox.h"
#include "IPmxDialogView.h"
#include "OrvaneMessages.h"

CPmxDialog::CPmxDialog(UINT nIDTemplate, CPmxDialog* pParent) : m_nIDTemplate(nIDTemplate), m_pParent(pParent)
{
}

CPmxDialog::~CPmxDialog() = default;

HWND CPmxDialog::GetWindowHandle() const
{
    return m_pView != nullptr ? m_pView->GetWindowHandle() : nullptr;
}

// It is the parent's view that shows the dialog, so one without a parent gives -1 even if it has a
// view itself.
int CPmxDialog::DoModal()
{
    IPmxDialogView* pOwner = m_pParent != nullptr ? m_pParent->GetView() : nullptr;
    return pOwner != nullptr ? pOwner->DoModal(*this) : -1;
}

BOOL CPmxDialog::Create()
{
    IPmxDialogView* pOwner = m_pParent != nullptr ? m_pParent->GetView() : nullptr;
    return pOwner != nullptr && pOwner->CreateChild(*this);
}

// An id not met before gets a default entry: visible, enabled and unchecked. References stay valid
// while other controls are added, as std::map does not move its entries.
CPmxControlState& CPmxDialog::GetControl(UINT nId)
{
    return m_controls[nId];
}

// Unlike GetControl it adds nothing, so the const getters can ask about an unknown id and fall
// back to a default.
const CPmxControlState* CPmxDialog::FindControl(UINT nId) const
{
    auto it = m_controls.find(nId);
    return it != m_controls.end() ? &it->second : nullptr;
}

void CPmxDialog::SetWindowText(const CString& strTitle)
{
    m_strTitle = strTitle;
    Changed(0);
}

CString CPmxDialog::GetDlgItemText(UINT nId) const
{
    const CPmxControlState* pState = FindControl(nId);
    return pState != nullptr ? pState->m_strText : CString();
}

void CPmxDialog::SetDlgItemText(UINT nId, const CString& strText)
{
    GetControl(nId).m_strText = strText;
    Changed(nId);
}

void CPmxDialog::EnableControl(UINT nId, BOOL bEnable)
{
    GetControl(nId).m_bEnabled = bEnable;
    Changed(nId);
}

// An unknown control counts as enabled, the same answer a freshly made state would give;
// IsControlVisible follows the same rule.
BOOL CPmxDialog::IsControlEnabled(UINT nId) const
{
    const CPmxControlState* pState = FindControl(nId);
    return pState == nullptr || pState->m_bEnabled;
}

void CPmxDialog::ShowControl(UINT nId, BOOL bShow)
{
    GetControl(nId).m_bVisible = bShow;
    Changed(nId);
}

BOOL CPmxDialog::IsControlVisible(UINT nId) const
{
    const CPmxControlState* pState = FindControl(nId);
    return pState == nullptr || pState->m_bVisible;
}

void CPmxDialog::SetReadOnly(UINT nId, BOOL bReadOnly)
{
    GetControl(nId).m_bReadOnly = bReadOnly;
    Changed(nId);
}

void CPmxDialog::SetCheck(UINT nId, int nCheck)
{
    GetControl(nId).m_nCheck = nCheck;
    Changed(nId);
}

int CPmxDialog::GetCheck(UINT nId) const
{
    const CPmxControlState* pState = FindControl(nId);
    return pState != nullptr ? pState->m_nCheck : 0;
}

void CPmxDialog::SetBold(UINT nId, BOOL bBold)
{
    GetControl(nId).m_bBold = bBold;
    Changed(nId);
}

void CPmxDialog::ResetContent(UINT nId)
{
    CPmxControlState& state = GetControl(nId);
    state.m_items.clear();
    // The old index would point into a list that is now empty.
    state.m_nIndex = -1;
    Changed(nId);
}

int CPmxDialog::AddItem(UINT nId, const CString& strText, INT_PTR nData, int nImage)
{
    CPmxControlState& state = GetControl(nId);
    state.m_items.push_back({strText, nData, nImage});
    Changed(nId);
    return static_cast<int>(state.m_items.size()) - 1;
}

// Needs the items to be there already: with three items, index 2 is kept, while 3 or a negative
// index becomes -1. OnSelChange is not called.
void CPmxDialog::SetCurSel(UINT nId, int nIndex)
{
    CPmxControlState& state = GetControl(nId);
    state.m_nIndex = nIndex >= 0 && nIndex < static_cast<int>(state.m_items.size()) ? nIndex : -1;
    Changed(nId);
}

int CPmxDialog::GetCurSel(UINT nId) const
{
    const CPmxControlState* pState = FindControl(nId);
    return pState != nullptr ? pState->m_nIndex : -1;
}

void CPmxDialog::SetRange(UINT nId, int nMin, int nMax)
{
    CPmxControlState& state = GetControl(nId);
    state.m_nMin = nMin;
    state.m_nMax = nMax;
    Changed(nId);
}

void CPmxDialog::SetPos(UINT nId, int nPos)
{
    GetControl(nId).m_nPos = nPos;
    Changed(nId);
}

int CPmxDialog::GetPos(UINT nId) const
{
    const CPmxControlState* pState = FindControl(nId);
    return pState != nullptr ? pState->m_nPos : 0;
}

void CPmxDialog::SetLineSize(UINT nId, int nSize)
{
    GetControl(nId).m_nLineSize = nSize;
    Changed(nId);
}

void CPmxDialog::SetPageSize(UINT nId, int nSize)
{
    GetControl(nId).m_nPageSize = nSize;
    Changed(nId);
}

// Without a view the command is dropped, not run at once. The queued call holds a plain pointer to
// this dialog, so the dialog must still exist when the view runs it.
void CPmxDialog::PostCommand(UINT nId)
{
    if (m_pView != nullptr)
        m_pView->Post([this, nId] { OnCommand(nId); });
}

BOOL CPmxDialog::OnInitDialog()
{
    return TRUE;
}

// An override that handles its own ids should pass IDOK and IDCANCEL on to here, or those buttons
// no longer end the dialog.
void CPmxDialog::OnCommand(UINT nId)
{
    if (nId == IDOK)
        OnOK();
    else if (nId == IDCANCEL)
        OnCancel();
}

void CPmxDialog::OnSelChange(UINT)
{
}

void CPmxDialog::OnEditChange(UINT)
{
}

void CPmxDialog::OnKillFocus(UINT)
{
}

void CPmxDialog::OnTimer(UINT)
{
}

BOOL CPmxDialog::PreTranslateKey(int)
{
    return FALSE;
}

void CPmxDialog::OnOK()
{
    EndDialog(IDOK);
}

void CPmxDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Goes through the virtual OnCancel, so a dialog that overrides it also covers the close button.
void CPmxDialog::OnClose()
{
    OnCancel();
}

// Does not call Changed: the text came from the view, which already shows it.
void CPmxDialog::StoreText(UINT nId, const CString& strText)
{
    GetControl(nId).m_strText = strText;
}

void CPmxDialog::StoreCheck(UINT nId, int nCheck)
{
    GetControl(nId).m_nCheck = nCheck;
}

void CPmxDialog::StorePos(UINT nId, int nPos)
{
    GetControl(nId).m_nPos = nPos;
}

void CPmxDialog::StoreCurSel(UINT nId, int nIndex)
{
    // Taken as given, without the range check of SetCurSel, so the view must pass a valid index or
    // -1.
    GetControl(nId).m_nIndex = nIndex;
}

void CPmxDialog::EndDialog(int nResult)
{
    if (m_pView != nullptr)
        m_pView->EndDialog(nResult);
}

int CPmxDialog::MessageBox(const CString& strText, UINT nType)
{
    return CZxMessageBox::Show(GetWindowHandle(), strText, OrvaneMessages::GetCaption(), nType);
}

int CPmxDialog::MessageBox(int nStringId, UINT nType)
{
    return MessageBox(OrvaneMessages::LoadString(nStringId), nType);
}

void CPmxDialog::Changed(UINT nId)
{
    if (m_pView != nullptr)
        m_pView->OnControlChanged(nId);
}
