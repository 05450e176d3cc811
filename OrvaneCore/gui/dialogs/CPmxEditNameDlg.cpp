/*
 * Runs the name prompt from its members: SetNames must come before the dialog opens, OnInitDialog
 * puts the texts on the controls, and both OK buttons go through TakeName. Only an accepted name
 * reaches m_strName, so cancelling leaves the proposal.
 */
#include "CPmxEditNameDlg.h"

#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"

CPmxEditNameDlg::CPmxEditNameDlg(CPmxDialog* pParent) : CPmxDialog(IDD, pParent)
{
}

void CPmxEditNameDlg::SetNames(const CString& strObject, const CString& strProposed)
{
    // The prompt is a static's text, where a single "&" would vanish as a mnemonic marker; the
    // user must see the name as it is, whatever characters it holds.
    CString strShown = strObject;
    strShown.Replace(u"&", u"&&");
    m_strPrompt.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_RENAME_PROMPT), strShown.GetString());
    m_strName = strProposed;
}

BOOL CPmxEditNameDlg::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    SetDlgItemText(IDC_PROMPT, m_strPrompt);
    SetDlgItemText(IDC_NAME, m_strName);
    EnableOk();
    if (GetView() != nullptr)
        GetView()->SetFocus(IDC_NAME);
    // By the Windows convention, FALSE says that the focus has been set here and must not be moved
    // to the default control.
    return FALSE;
}

void CPmxEditNameDlg::OnCommand(UINT nId)
{
    if (nId != IDC_OK_FOR_ALL)
    {
        CPmxDialog::OnCommand(nId);
        return;
    }
    if (!TakeName())
        return;
    m_nApplyToAll = 1;
    // Calls the base directly, since this class's own OnOK would run the name check a second time.
    CPmxDialog::OnOK();
}

void CPmxEditNameDlg::OnEditChange(UINT nId)
{
    if (nId == IDC_NAME)
        EnableOk();
}

void CPmxEditNameDlg::OnOK()
{
    if (TakeName())
        CPmxDialog::OnOK();
}

BOOL CPmxEditNameDlg::TakeName()
{
    const CString strName = GetDlgItemText(IDC_NAME);
    const CString strRefusal = m_fnCheck ? m_fnCheck(strName) : CString();
    if (strRefusal.IsEmpty())
    {
        m_strName = strName;
        return TRUE;
    }
    MessageBox(strRefusal, MB_OK | MB_ICONEXCLAMATION);
    SetDlgItemText(IDC_NAME, m_strName);
    // The restored name may be empty where the typed one was not, so both buttons are set again.
    EnableOk();
    if (GetView() != nullptr)
        GetView()->SetFocus(IDC_NAME);
    return FALSE;
}

void CPmxEditNameDlg::EnableOk()
{
    const BOOL bName = !GetDlgItemText(IDC_NAME).IsEmpty();
    EnableControl(IDOK, bName);
    EnableControl(IDC_OK_FOR_ALL, bName);
}
