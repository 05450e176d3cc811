/*
 * Shows and writes the comment, account and logged-on flag of one existing task through the
 * manager. IsEditing decides whether there is such a task; if not, nothing is loaded and Apply
 * returns FALSE. m_strShownComment remembers the comment last read from or written to the task,
 * and OnShown compares it with the box to tell whether the user has typed. Init must precede
 * OnInitDialog.
 */
#include "CTaskSettingsDialog.h"

#include "manager/CSchedulerManager.h"
#include "OrvaneMessages.h"
#include "store/CSchedulerTaskRecord.h"

CTaskSettingsDialog::CTaskSettingsDialog(CPmxDialog* pParent) : CPmxDialog(IDD, pParent)
{
}

void CTaskSettingsDialog::Init(CSchedulerManager* pManager, int nMode, const CString& strTaskName)
{
    m_pManager = pManager;
    m_nMode = nMode;
    m_strTaskName = strTaskName;
}

BOOL CTaskSettingsDialog::OnInitDialog()
{
    SetReadOnly(IDC_ACCOUNT, TRUE);
    ShowControl(IDC_PASSWORD, FALSE);
    ShowControl(IDC_CONFIRM_PASSWORD, FALSE);
    if (!IsEditing())
        return TRUE;
    m_strShownComment = m_pManager->GetComment(m_strTaskName);
    SetDlgItemText(IDC_COMMENT, m_strShownComment);
    CString strAccount = m_pManager->GetAccount(m_strTaskName);
    // The box is read-only and Check refuses an empty one, so a task without a stored account
    // needs this fallback to be applied at all.
    if (strAccount.IsEmpty())
        strAccount = CSchedulerManager::GetLoginName();
    SetDlgItemText(IDC_ACCOUNT, strAccount);
    const DWORD dwFlags = m_pManager->GetFlags(m_strTaskName);
    SetCheck(IDC_RUN_ONLY_IF_LOGGED_ON, (dwFlags & CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON) != 0 ? 1 : 0);
    return TRUE;
}

void CTaskSettingsDialog::OnShown()
{
    if (!IsEditing() || GetDlgItemText(IDC_COMMENT) != m_strShownComment)
        return;
    m_strShownComment = m_pManager->GetComment(m_strTaskName);
    SetDlgItemText(IDC_COMMENT, m_strShownComment);
}

BOOL CTaskSettingsDialog::Check()
{
    if (!GetDlgItemText(IDC_ACCOUNT).IsEmpty())
        return TRUE;
    MessageBox(OrvaneMessages::IDS_TASK_ACCOUNT_MISSING, MB_OK | MB_ICONWARNING);
    return FALSE;
}

BOOL CTaskSettingsDialog::Apply()
{
    if (!Check() || !IsEditing())
        return FALSE;
    // Account and flag go in one call ahead of the comment, so when the comment is refused they
    // are already written.
    if (!m_pManager->SetAccount(m_strTaskName, GetDlgItemText(IDC_ACCOUNT), CString(),
                                GetCheck(IDC_RUN_ONLY_IF_LOGGED_ON) != 0 ? TRUE : FALSE))
    {
        ShowFailure(OrvaneMessages::IDS_TASK_ACCOUNT_NOT_SET);
        return FALSE;
    }
    const CString strComment = GetDlgItemText(IDC_COMMENT);
    if (!m_pManager->SetComment(m_strTaskName, strComment))
    {
        ShowFailure(OrvaneMessages::IDS_TASK_COMMENT_NOT_SET);
        return FALSE;
    }
    // The box counts as unchanged again, so OnShown may reload the comment.
    m_strShownComment = strComment;
    return TRUE;
}

BOOL CTaskSettingsDialog::IsEditing() const
{
    return m_pManager != nullptr && m_nMode == MODE_EDIT && !m_strTaskName.IsEmpty() ? TRUE : FALSE;
}

// To be called straight after the refused call, since the cause is taken from the manager's last
// error.
void CTaskSettingsDialog::ShowFailure(int nMessageId)
{
    MessageBox(OrvaneMessages::LoadString(nMessageId) + u"\n\n" + m_pManager->GetLastErrorText(), MB_OK | MB_ICONERROR);
}
