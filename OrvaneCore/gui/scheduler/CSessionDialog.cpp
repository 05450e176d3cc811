/*
 * Runs the page where a new task gets its name and its saved session. Choosing a session may
 * rename the task, and a change of name leads to ShowScriptPath, which derives the script's path
 * from the name box again. The session list has two sources: the settings' own names when the page
 * opens, and the index file in the sessions folder once a program is chosen. Init has to come
 * before OnInitDialog, which shows the task name Init stored.
 */
#include "CSessionDialog.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "CStringList.h"
#include "manager/CSchedulerManager.h"
#include "OrvaneMessages.h"
#include "scripts/CSchedulerScript.h"
#include "settings/CPmxSettings.h"

namespace
{
constexpr char16_t kSessionIndex[] = u"Sessions.txt";
}

CSessionDialog::CSessionDialog(CPmxSettings* pSettings, CPmxDialog* pParent)
    : CPmxDialog(IDD, pParent), m_pSettings(pSettings)
{
}

void CSessionDialog::Init(CSchedulerManager* pManager, int nMode, const CString& strTaskName)
{
    m_pManager = pManager;
    m_nMode = nMode;
    m_strTaskName = strTaskName;
}

// A session "lab/east" gives "[Morvale__lab_east]"; an empty session name gives "[Morvale__]".
CString CSessionDialog::MakeDefaultTaskName(const CString& strSessionName)
{
    // The name becomes the script's file name: it may hold no "/" and no control character.
    CString strSafe = strSessionName;
    for (int i = 0; i < strSafe.GetLength(); ++i)
    {
        const char16_t ch = strSafe[i];
        if (ch == u'/' || ch < 0x20 || ch == 0x7F)
            strSafe.SetAt(i, u'_');
    }
    CString strName;
    strName.Format(u"[%s__%s]", u"Morvale", strSafe);
    return strName;
}

BOOL CSessionDialog::OnInitDialog()
{
    SetDlgItemText(IDC_TASK_NAME, m_strTaskName);
    SetReadOnly(IDC_SCRIPT_PATH, TRUE);
    ResetContent(IDC_PRODUCT);
    AddItem(IDC_PRODUCT, OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_PROGRAM_ENTRY));
    SetCurSel(IDC_PRODUCT, 0);
    FillSessions();
    ShowScriptPath();
    return TRUE;
}

void CSessionDialog::FillSessions()
{
    ResetContent(IDC_SESSION);
    if (m_pSettings == nullptr)
        return;
    if (const CStringList* pNames = m_pSettings->GetSessionNames())
    {
        for (const CString& strName : *pNames)
            AddItem(IDC_SESSION, strName);
    }
}

void CSessionDialog::ReadSessionIndex()
{
    ResetContent(IDC_SESSION);
    if (m_pSettings == nullptr || m_pSettings->GetSessionsFolder().IsEmpty())
        return;
    std::ifstream index(std::filesystem::path(m_pSettings->GetSessionsFolder().ToUtf8()) / CString(kSessionIndex).ToUtf8());
    for (std::string strLine; std::getline(index, strLine);)
    {
        // getline removes only the line feed, so an index with CR LF line ends would otherwise
        // leave a carriage return at the end of each session name.
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (!strLine.empty())
            AddItem(IDC_SESSION, CString::FromUtf8(strLine));
    }
}

void CSessionDialog::OnSelChange(UINT nId)
{
    if (nId == IDC_PRODUCT)
    {
        ReadSessionIndex();
        return;
    }
    if (nId != IDC_SESSION)
        return;
    const CString strName = GetTaskName();
    // m_strDefaultName still holds the default of the session chosen before, so this comparison
    // has to come before the assignment below.
    if (strName.IsEmpty() || strName == m_strDefaultName)
    {
        m_strDefaultName = MakeDefaultTaskName(GetSessionName());
        SetDlgItemText(IDC_TASK_NAME, m_strDefaultName);
    }
    ShowScriptPath();
}

void CSessionDialog::OnEditChange(UINT nId)
{
    if (nId == IDC_TASK_NAME)
        ShowScriptPath();
}

CString CSessionDialog::GetTaskName() const
{
    return GetDlgItemText(IDC_TASK_NAME);
}

CString CSessionDialog::GetSessionName() const
{
    const CPmxControlState* pState = FindControl(IDC_SESSION);
    // A negative index means no choice and must not reach the cast below, where it would become a
    // huge unsigned position.
    if (pState == nullptr || pState->m_nIndex < 0)
        return CString();
    return pState->m_items[static_cast<std::size_t>(pState->m_nIndex)].strText;
}

CString CSessionDialog::GetScriptPath() const
{
    const CString strName = GetTaskName();
    if (strName.IsEmpty() || m_pManager == nullptr)
        return CString();
    return CSchedulerScript::GetPath(m_pManager->GetScriptsFolder(), CSchedulerManager::ToTaskName(strName));
}

void CSessionDialog::ShowScriptPath()
{
    SetDlgItemText(IDC_SCRIPT_PATH, GetScriptPath());
}
