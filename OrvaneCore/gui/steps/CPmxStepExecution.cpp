/*
 * Shows the progress and log of a run, and saves the session under the name typed here. The run's
 * reports do not touch the controls: they fill a buffer guarded by m_lock, and tasks posted to the
 * view, then a timer, empty it into the log and the bars. PrepareRun must come before the first
 * report, since it clears that buffer and greys the controls; OnEndPosted shows what is left and
 * enables them again. Outside a run, the check boxes write straight to the settings or to the
 * target structure, while the session name is read from its field when it is needed.
 */
#include "CPmxStepExecution.h"

#include <exception>
#include <utility>

#include "settings/CPmxSettings.h"
#include "gui/wizard/CPmxWizard.h"
#include "CStringList.h"
#include "CZxDatabaseInfo.h"
#include "CZxMessageBox.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"

// The wizard is kept under its own type because a save passes it the new session name; SaveSession
// uses it unchecked, so it must not be null.
CPmxStepExecution::CPmxStepExecution(CPmxSettings* pSettings, CPmxWizard* pWizard)
    : CPmxWizardStep(pSettings, IDD, pWizard), m_pWizard(pWizard)
{
}

CString CPmxStepExecution::GetSaveCaption()
{
    return OrvaneMessages::GetCaption() + u"     ";
}

BOOL CPmxStepExecution::OnInitDialog()
{
    // OnRunProgress's percentages reach SetPos unscaled, so both ranges have to be 0 to 100.
    SetRange(IDC_OPERATION, 0, 100);
    SetRange(IDC_TOTAL, 0, 100);
    return TRUE;
}

CString CPmxStepExecution::GetCaption()
{
    return OrvaneMessages::LoadString(OrvaneMessages::IDS_STEP_EXECUTION);
}

UINT CPmxStepExecution::GetHeaderBitmapID()
{
    return IDB_HEADER;
}

void CPmxStepExecution::GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId)
{
    *pnTitleId = OrvaneMessages::IDS_HEADER_EXECUTION_TITLE;
    *pnDescriptionId = OrvaneMessages::IDS_HEADER_EXECUTION;
}

UINT CPmxStepExecution::GetHelpContextID()
{
    return 0x20006;
}

void CPmxStepExecution::OnActivate()
{
    CPmxSettings& settings = *GetSettings();
    const CZxDatabaseInfo* pTarget = settings.GetTargetStructure();
    // These two options live on the target structure, not in the settings; without a target both
    // boxes show unchecked and OnCommand ignores clicks on them.
    SetCheck(IDC_AUTO_STRUCTURE_UPDATE, pTarget != nullptr ? pTarget->GetAutoStructureUpdate() : 0);
    SetCheck(IDC_HANDLE_SELECTED, pTarget != nullptr ? pTarget->GetHandleSelectedObjects() : 0);
    SetCheck(IDC_AUTO_STORE, settings.GetAutoStore() != 0);
    m_strSessionName = settings.GetSessionName();
    SetDlgItemText(IDC_SESSION_NAME, m_strSessionName);
    FillSessionList();
}

void CPmxStepExecution::OnDeactivate()
{
    ReadControls();
}

void CPmxStepExecution::OnSettingsChanged()
{
    FillSessionList();
}

// The two target options are not read here, because OnCommand writes them at the click.
void CPmxStepExecution::ReadControls()
{
    m_strSessionName = GetDlgItemText(IDC_SESSION_NAME);
    GetSettings()->SetAutoStore(GetCheck(IDC_AUTO_STORE));
}

// Handles its own failures, so a list that cannot be read is not taken by SaveSession for a failed
// save. The reset in the handler drops names added before the failure.
void CPmxStepExecution::FillSessionList()
{
    ResetContent(IDC_SESSION_NAME);
    try
    {
        for (const CString& strName : *GetSettings()->GetSessionNames())
            AddItem(IDC_SESSION_NAME, strName);
    }
    catch (const std::exception& e)
    {
        // The list only offers names; a name is still typed and saved.
        ResetContent(IDC_SESSION_NAME);
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_SESSION_LIST_FAILED),
                       CString::FromUtf8(e.what()).GetString());
        MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    }
}

IPmxRunObserver* CPmxStepExecution::PrepareRun()
{
    ReadControls();
    // The result is not looked at: the run goes on even when the save is refused. FALSE leaves out
    // only the box that reports success.
    if (GetSettings()->GetAutoStore())
        SaveSession(CString(), FALSE);
    {
        // Clears what an earlier run left. With the reached values at 0, a run that ends without
        // reporting progress leaves the bars at 0 instead of the last run's figures.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_pendingLines.clear();
        m_bProgressPending = false;
        m_nReachedOperation = 0;
        m_nReachedTotal = 0;
    }
    SetDlgItemText(IDC_LOG, CString());
    m_nWritten = 0;
    SetProgress(0, 0);
    SetRunControlsEnabled(FALSE);
    return this;
}

// While they are greyed, OnCommand drops their commands, so a click cannot change the target's
// options or save the session in mid-run.
void CPmxStepExecution::SetRunControlsEnabled(BOOL bEnable)
{
    for (UINT nId : {IDC_SAVE, IDC_SESSION_NAME, IDC_AUTO_STORE, IDC_AUTO_STRUCTURE_UPDATE, IDC_HANDLE_SELECTED})
        EnableControl(nId, bEnable);
}

void CPmxStepExecution::OnCommand(UINT nId)
{
    // A greyed control takes no command, whoever sends it.
    if (!IsControlEnabled(nId))
        return;
    // Fetched anew for each command, since the Destination step's Next puts another target in the
    // settings.
    CZxDatabaseInfo* pTarget = GetSettings()->GetTargetStructure();
    switch (nId)
    {
    case IDC_SAVE:
        SaveSession(CString(), TRUE);
        return;
    case IDC_AUTO_STORE:
        GetSettings()->SetAutoStore(GetCheck(IDC_AUTO_STORE));
        return;
    case IDC_AUTO_STRUCTURE_UPDATE:
        if (pTarget != nullptr)
            pTarget->SetAutoStructureUpdate(GetCheck(IDC_AUTO_STRUCTURE_UPDATE));
        return;
    case IDC_HANDLE_SELECTED:
        if (pTarget != nullptr)
            pTarget->SetHandleSelectedObjects(GetCheck(IDC_HANDLE_SELECTED));
        return;
    default:
        CPmxWizardStep::OnCommand(nId);
    }
}

void CPmxStepExecution::OnSelChange(UINT nId)
{
    if (nId != IDC_SESSION_NAME)
        return;
    // A save reads the field's text, not the list's index, so the picked name is copied into the
    // text. The index can be negative or out of range when nothing is picked.
    const CPmxControlState& state = GetControl(IDC_SESSION_NAME);
    if (state.m_nIndex >= 0 && state.m_nIndex < static_cast<int>(state.m_items.size()))
        SetDlgItemText(IDC_SESSION_NAME, state.m_items[state.m_nIndex].strText);
}

// An empty strName means the name in the field. Returns TRUE only when the session was saved;
// bConfirm affects only the success box.
BOOL CPmxStepExecution::SaveSession(const CString& strName, BOOL bConfirm)
{
    ReadControls();
    CPmxSettings& settings = *GetSettings();
    // Blanks at the ends are no part of a name: the session is saved, listed and run without them.
    CString strSession = strName.IsEmpty() ? m_strSessionName : strName;
    // Trimmed before the comparison with the current name: " Sales " typed in the session "Sales"
    // counts as the same name and is saved without a question.
    strSession.Trim();
    if (strSession.FindOneOf(kForbiddenCharacters) >= 0)
    {
        CZxMessageBox::Show(GetWindowHandle(), kForbiddenNameText, GetSaveCaption(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    try
    {
        // Saving under the current name replaces its file without asking; another saved
        // session of that name is replaced only when the user agrees.
        const BOOL bSaved = settings.SaveSession(strSession, strSession != settings.GetSessionName());
        // Refilled before the result is judged, so the list is up to date after a refused save
        // too.
        FillSessionList();
        if (!bSaved)
        {
            ShowSaveBox(OrvaneMessages::IDS_SESSION_NOT_SAVED, strSession, MB_OK | MB_ICONEXCLAMATION);
            if (IPmxDialogView* pView = GetView())
                pView->SetFocus(IDC_SESSION_NAME);
            return FALSE;
        }
        if (bConfirm)
            ShowSaveBox(OrvaneMessages::IDS_SESSION_SAVED, settings.GetSessionName(), MB_OK | MB_ICONINFORMATION);
        // The field and the window's title name the session under its saved name, a run's silent
        // save too.
        m_strSessionName = settings.GetSessionName();
        SetDlgItemText(IDC_SESSION_NAME, m_strSessionName);
        m_pWizard->SetSessionName(m_strSessionName);
        return TRUE;
    }
    catch (const std::exception& e)
    {
        // A save that throws skips the updates above, so the window's title keeps the previous
        // session name.
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_SESSION_SAVE_FAILED), strSession.GetString(),
                       CString::FromUtf8(e.what()).GetString());
        MessageBox(strText, MB_OK | MB_ICONERROR);
        return FALSE;
    }
}

void CPmxStepExecution::ShowSaveBox(int nTextId, const CString& strName, UINT nType)
{
    CString strText;
    strText.Format(OrvaneMessages::LoadString(nTextId), strName.GetString());
    CZxMessageBox::Show(GetWindowHandle(), strText, GetSaveCaption(), nType);
}

void CPmxStepExecution::SetProgress(int nOperationPercent, int nTotalPercent)
{
    SetPos(IDC_OPERATION, nOperationPercent);
    SetPos(IDC_TOTAL, nTotalPercent);
}

// Writes at once, past the buffer, so the text lands ahead of reports still waiting there.
void CPmxStepExecution::AppendLog(const CString& strText)
{
    AppendLines({strText});
}

void CPmxStepExecution::AppendLines(const std::vector<CString>& lines)
{
    if (lines.empty())
        return;
    // The text grows in place and the view is told once: it shows only what was added.
    CString& strLog = GetControl(IDC_LOG).m_strText;
    for (const CString& strLine : lines)
    {
        strLog += strLine;
        strLog += u"\r\n";
        // Counts the line break's two characters as well: "Done" adds 4 + 2 = 6. PrepareRun resets
        // the count together with the log's text.
        m_nWritten += strLine.GetLength() + 2;
    }
    Changed(IDC_LOG);
}

// --- the run's reports

void CPmxStepExecution::OnRunLog(const CString& strText)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_pendingLines.push_back(strText);
    RequestFlush();
}

void CPmxStepExecution::OnRunProgress(int nOperationPercent, int nTotalPercent)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    // Only the latest pair is kept, unlike the log lines, which all queue up: 10, 20 and 30
    // reported between two flushes show as 30.
    m_nPendingOperation = nOperationPercent;
    m_nPendingTotal = nTotalPercent;
    m_bProgressPending = true;
    // A report of 0 and 0 does not count as progress reached. After 40/15 and then 0/0, the
    // pending pair is 0/0 but the reached pair stays 40/15, which OnRunEnded puts back.
    if (nOperationPercent != 0 || nTotalPercent != 0)
    {
        m_nReachedOperation = nOperationPercent;
        m_nReachedTotal = nTotalPercent;
    }
    RequestFlush();
}

// The end gets a post of its own, because RequestFlush does nothing while a flush is scheduled,
// and OnEndPosted is what enables the controls again.
void CPmxStepExecution::OnRunEnded()
{
    {
        // The run's closing reset is not shown: the bars keep where it got to (100 for a
        // whole run, less for a stopped or failed one).
        const std::lock_guard<std::mutex> lock(m_lock);
        m_nPendingOperation = m_nReachedOperation;
        m_nPendingTotal = m_nReachedTotal;
        m_bProgressPending = true;
    }
    // Posted after every report's flush, so the end shows after the last line.
    if (IPmxDialogView* pView = GetView())
        pView->Post([this] { OnEndPosted(); });
}

// Called with m_lock held, which guards m_bFlushScheduled. Post must queue the task and not run it
// in place: ShowPending takes the same mutex, which a thread cannot lock twice. The flag keeps a
// burst of reports down to one post.
void CPmxStepExecution::RequestFlush()
{
    if (m_bFlushScheduled)
        return;
    IPmxDialogView* pView = GetView();
    // Without a window the reports stay in the buffer.
    if (pView == nullptr)
        return;
    m_bFlushScheduled = true;
    pView->Post([this] { OnFlushPosted(); });
}

void CPmxStepExecution::ShowPending()
{
    std::vector<CString> lines;
    bool bProgress = false;
    int nOperation = 0;
    int nTotal = 0;
    {
        // The buffer is only swapped out under the lock and shown after it is released, so drawing
        // a long log does not hold up the run's next report.
        const std::lock_guard<std::mutex> lock(m_lock);
        lines.swap(m_pendingLines);
        bProgress = std::exchange(m_bProgressPending, false);
        nOperation = m_nPendingOperation;
        nTotal = m_nPendingTotal;
    }
    AppendLines(lines);
    if (bProgress)
        SetProgress(nOperation, nTotal);
}

void CPmxStepExecution::OnFlushPosted()
{
    // m_bFlushScheduled stays set here: until a quiet tick clears it, new reports just fill the
    // buffer and the timer shows them.
    ShowPending();
    // Reports that follow soon wait for the timer, so a busy run is shown a few times a second.
    if (IPmxDialogView* pView = GetView())
        pView->SetTimer(IDT_FLUSH, kFlushIntervalMs);
}

void CPmxStepExecution::OnTimer(UINT nEvent)
{
    if (nEvent != IDT_FLUSH)
        return;
    {
        // The test and the clearing of the flag share one lock. Otherwise a report arriving
        // between them would see a flush still scheduled, post none, and wait in the buffer until
        // a later report.
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_pendingLines.empty() && !m_bProgressPending)
        {
            // Quiet: the next report posts its flush at once.
            m_bFlushScheduled = false;
            if (IPmxDialogView* pView = GetView())
                pView->KillTimer(IDT_FLUSH);
            return;
        }
    }
    ShowPending();
}

// Shows the rest of the buffer before the controls come back, so a new run cannot be prepared from
// them while old lines are waiting.
void CPmxStepExecution::OnEndPosted()
{
    if (IPmxDialogView* pView = GetView())
        pView->KillTimer(IDT_FLUSH);
    ShowPending();
    {
        // With the timer gone no tick will clear the flag; left set, it would keep the next run's
        // reports from posting a flush.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_bFlushScheduled = false;
    }
    SetRunControlsEnabled(TRUE);
}
