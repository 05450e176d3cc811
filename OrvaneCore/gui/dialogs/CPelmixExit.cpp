/*
 * Builds the exit question by using the form's own text as the format, and hands the tick back
 * through a member.
 */
#include "CPelmixExit.h"

#include "settings/CPmxSettings.h"

CPelmixExit::CPelmixExit(CPmxDialog* pParent) : CPmxDialog(IDD, pParent)
{
}

BOOL CPelmixExit::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    const CString strApplication = CPmxSettings::kApplication;
    SetWindowText(strApplication);
    // The name's "&" must show in the static's text, not mark a mnemonic.
    CString strShown = strApplication;
    strShown.Replace(u"&", u"&&");
    CString strText;
    strText.Format(GetDlgItemText(IDC_TEXT), strShown.GetString());
    SetDlgItemText(IDC_TEXT, strText);
    SetCheck(IDC_DO_NOT_ASK_AGAIN, m_nDoNotAskAgain);
    return TRUE;
}

void CPelmixExit::OnOK()
{
    // Stored only on OK, so a cancelled dialog leaves the initial 0 even if the box was ticked.
    m_nDoNotAskAgain = GetCheck(IDC_DO_NOT_ASK_AGAIN) != 0 ? 1 : 0;
    CPmxDialog::OnOK();
}
