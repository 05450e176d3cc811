/*
 * Turns the user's choice of a saved session into changes of the shared settings and moves of the
 * wizard. Showing the step or changing the settings rebuilds the list, then shows the two
 * connection texts of the chosen entry; a command acts on the entry chosen when it arrives. A load
 * or a new session changes the settings first and then posts the move, so the step that opens
 * finds the session in place. Failures to list, describe, load or delete a session arrive as
 * exceptions and end in a message box.
 */
#include "CPmxStepSessions.h"

#include <algorithm>

#include "settings/CPmxSettings.h"
#include "CPmxStepExecution.h"
#include "gui/wizard/CPmxWizard.h"
#include "CStringList.h"
#include "OrvaneMessages.h"

CPmxStepSessions::CPmxStepSessions(CPmxSettings* pSettings, CPmxWizard* pWizard)
    : CPmxWizardStep(pSettings, IDD, pWizard), m_pWizard(pWizard)
{
}

CString CPmxStepSessions::GetCaption()
{
    return OrvaneMessages::LoadString(OrvaneMessages::IDS_STEP_SESSIONS);
}

UINT CPmxStepSessions::GetHeaderBitmapID()
{
    return IDB_HEADER;
}

void CPmxStepSessions::GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId)
{
    *pnTitleId = OrvaneMessages::IDS_HEADER_SESSIONS_TITLE;
    *pnDescriptionId = OrvaneMessages::IDS_HEADER_SESSIONS;
}

UINT CPmxStepSessions::GetHelpContextID()
{
    return 0x20002;
}

// RefreshList first keeps the earlier choice as well as it can; the loop then prefers the session
// the settings hold, by exact name. When that session is not listed, the choice made by
// RefreshList stands.
void CPmxStepSessions::OnActivate()
{
    RefreshList();
    const CString strCurrent = GetSettings()->GetSessionName();
    const std::vector<CPmxControlState::CItem>& items = GetControl(IDC_SESSIONS).m_items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
    {
        if (items[i].strText == strCurrent)
        {
            SetCurSel(IDC_SESSIONS, i);
            break;
        }
    }
    ShowInformation(GetChosenName());
}

// Unlike OnActivate, this does not look for the settings' current session: the user's choice is
// kept if the new list has a match.
void CPmxStepSessions::OnSettingsChanged()
{
    RefreshList();
    ShowInformation(GetChosenName());
}

CString CPmxStepSessions::GetChosenName() const
{
    const CPmxControlState* pState = FindControl(IDC_SESSIONS);
    // An index below 0 or past the last entry gives an empty name, which the callers take as
    // nothing chosen.
    if (pState == nullptr || pState->m_nIndex < 0 || pState->m_nIndex >= static_cast<int>(pState->m_items.size()))
        return CString();
    return pState->m_items[pState->m_nIndex].strText;
}

void CPmxStepSessions::RefreshList()
{
    // The name and the place must be read before ResetContent empties the list. No selection
    // counts as place 0, so a list filled for the first time gets its first entry chosen.
    const CString strKept = GetChosenName();
    const int nKept = std::max(GetCurSel(IDC_SESSIONS), 0);
    ResetContent(IDC_SESSIONS);
    try
    {
        for (const CString& strName : *GetSettings()->GetSessionNames())
            AddItem(IDC_SESSIONS, strName);
    }
    catch (const std::exception& e)
    {
        // Names added before the exception are dropped, so a failed listing leaves an empty list
        // and not part of one. The code below then disables the buttons that need an entry.
        ResetContent(IDC_SESSIONS);
        ShowFailure(OrvaneMessages::IDS_SESSION_LIST_FAILED, CString(), e);
    }
    const std::vector<CPmxControlState::CItem>& items = GetControl(IDC_SESSIONS).m_items;
    const int nCount = static_cast<int>(items.size());
    for (UINT nId : {IDC_DELETE, IDC_LOAD, IDC_LOAD_AND_RUN})
        EnableControl(nId, nCount > 0);
    // Leaves early because there is nothing to choose: with no entries, the fallback below would
    // compute index -1. The empty name clears both texts.
    if (nCount == 0)
    {
        ShowInformation(CString());
        return;
    }
    // The entry that starts with the chosen text, as a typed prefix finds it; else the same
    // place, or the last entry when the list has become shorter.
    int nChosen = -1;
    // The first match wins: with "Sales" kept and "Archive", "Sales 2" listed, index 1 is chosen.
    // An empty kept name must skip the loop, since an empty prefix would match the first entry.
    for (int i = 0; i < nCount && nChosen < 0 && !strKept.IsEmpty(); ++i)
    {
        if (items[i].strText.Left(strKept.GetLength()).CompareNoCase(strKept) == 0)
            nChosen = i;
    }
    // After index 3 of four entries is deleted, three remain and index 2 is chosen; after index 1
    // is deleted, index 1 now holds the entry that followed it.
    if (nChosen < 0)
        nChosen = nKept < nCount ? nKept : nCount - 1;
    SetCurSel(IDC_SESSIONS, nChosen);
}

// Both texts are written on every call, so an empty name or a failed read clears what the session
// shown before left there.
void CPmxStepSessions::ShowInformation(const CString& strName)
{
    CString strSource;
    CString strDestination;
    if (!strName.IsEmpty())
    {
        try
        {
            GetSettings()->GetSessionConnectionTexts(strName, strSource, strDestination);
        }
        catch (const std::exception& e)
        {
            strSource.Empty();
            strDestination.Empty();
            ShowFailure(OrvaneMessages::IDS_SESSION_INFO_FAILED, strName, e);
        }
    }
    SetDlgItemText(IDC_SOURCE_TEXT, strSource);
    SetDlgItemText(IDC_DESTINATION_TEXT, strDestination);
}

void CPmxStepSessions::OnCommand(UINT nId)
{
    // A greyed control takes no command, whoever sends it.
    if (!IsControlEnabled(nId))
        return;
    switch (nId)
    {
    case IDC_NEW:
        OnNew();
        return;
    case IDC_LOAD:
        OnLoad(FALSE);
        return;
    case IDC_LOAD_AND_RUN:
        OnLoad(TRUE);
        return;
    case IDC_DELETE:
        OnDelete();
        return;
    default:
        CPmxWizardStep::OnCommand(nId);
    }
}

void CPmxStepSessions::OnSelChange(UINT nId)
{
    if (nId == IDC_SESSIONS)
        ShowInformation(GetChosenName());
}

void CPmxStepSessions::OnNew()
{
    GetSettings()->NewSession();
    GoToStep(IDD_SOURCE_STEP);
    // The title must stop naming the session loaded before: a save now makes another one.
    m_pWizard->SetSessionName(GetSettings()->GetSessionName());
}

// bRun decides only where the wizard goes; the load is the same. If the load fails, no move is
// posted and the title keeps its name.
void CPmxStepSessions::OnLoad(BOOL bRun)
{
    const CString strName = GetChosenName();
    if (strName.IsEmpty())
        return;
    CPmxSettings& settings = *GetSettings();
    try
    {
        settings.LoadSession(strName);
    }
    catch (const std::exception& e)
    {
        ShowFailure(OrvaneMessages::IDS_SESSION_LOAD_FAILED, strName, e);
        return;
    }
    // On the way to the run the session's own table selection is read again; Next on the Source
    // step has the user choose the tables again, from the session's.
    GoToStep(bRun ? static_cast<UINT>(CPmxStepExecution::IDD) : static_cast<UINT>(IDD_SOURCE_STEP));
    m_pWizard->SetSessionName(strName);
}

void CPmxStepSessions::OnDelete()
{
    const CString strName = GetChosenName();
    if (strName.IsEmpty())
        return;
    try
    {
        // Asks the user first.
        GetSettings()->DeleteSession(strName, TRUE);
    }
    catch (const std::exception& e)
    {
        ShowFailure(OrvaneMessages::IDS_SESSION_DELETE_FAILED, strName, e);
    }
    // Runs whether the session was deleted, the user declined or the call failed, so the list and
    // the texts follow what the settings report now.
    RefreshList();
    ShowInformation(GetChosenName());
}

void CPmxStepSessions::GoToStep(UINT nTemplateId)
{
    // The index is looked up on each call and added to the first step's command id: a step at
    // index 2 is reached by IDC_FIRST_STEP + 2.
    const int nIndex = m_pWizard->FindStepIndex(
        [nTemplateId](const CPmxWizardStep& step) { return step.GetTemplateID() == nTemplateId; });
    if (nIndex >= 0)
        m_pWizard->PostCommand(CPmxWizard::IDC_FIRST_STEP + nIndex);
}

// The text behind nTextId must fit the call: with an empty name it is given the reason alone,
// otherwise the name and then the reason. The exception's text is read as UTF-8.
void CPmxStepSessions::ShowFailure(int nTextId, const CString& strName, const std::exception& e)
{
    const CString strReason = CString::FromUtf8(e.what());
    CString strText;
    if (strName.IsEmpty())
        strText.Format(OrvaneMessages::LoadString(nTextId), strReason.GetString());
    else
        strText.Format(OrvaneMessages::LoadString(nTextId), strName.GetString(), strReason.GetString());
    MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}
