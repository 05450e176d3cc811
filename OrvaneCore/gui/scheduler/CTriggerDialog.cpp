/*
 * Edits the triggers of one task through a list, a kind box, a start time and one page per time
 * kind. ShowTrigger loads a trigger from the manager into m_stored and the controls; Write reads
 * the controls, hands the result to the manager and shows the trigger again, so the controls end
 * up with what is stored. A change of kind waits for a timer, and actions that leave the trigger
 * first write or drop what waits. Init and OnInitDialog may come in either order: the list is
 * filled by the one that finds IsReady true.
 */
#include "CTriggerDialog.h"

#include <algorithm>
#include <iterator>


#include "CAdvancedDialog.h"
#include "OrvaneMessages.h"
#include "gui/base/IPmxDialogView.h"
#include "manager/CSchedulerManager.h"
#include "triggers/CSchedulerTriggerText.h"

namespace
{
struct CTriggerKindEntry
{
    int nKind;
    int nText;
};
// The order matters: ShowTrigger selects position m_nKind - 1, while ChangeKind and OnCommand
// index this table by the box's position. The entries must therefore follow the kind constants
// without a gap.
constexpr CTriggerKindEntry kTriggerComboKinds[] = {
    {CTriggerDialog::KIND_DAILY, OrvaneMessages::IDS_TRIGGER_KIND_DAILY},
    {CTriggerDialog::KIND_WEEKLY, OrvaneMessages::IDS_TRIGGER_KIND_WEEKLY},
    {CTriggerDialog::KIND_MONTHLY, OrvaneMessages::IDS_TRIGGER_KIND_MONTHLY},
    {CTriggerDialog::KIND_ONCE, OrvaneMessages::IDS_TRIGGER_KIND_ONCE},
};

int KindOfTriggerType(WORD wType)
{
    switch (wType)
    {
    case CSchedulerTrigger::TIME_TRIGGER_DAILY:
        return CTriggerDialog::KIND_DAILY;
    case CSchedulerTrigger::TIME_TRIGGER_WEEKLY:
        return CTriggerDialog::KIND_WEEKLY;
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE:
    case CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW:
        return CTriggerDialog::KIND_MONTHLY;
    case CSchedulerTrigger::TIME_TRIGGER_ONCE:
        return CTriggerDialog::KIND_ONCE;
    case CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART:
        return CTriggerDialog::KIND_AT_SYSTEMSTART;
    case CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON:
        return CTriggerDialog::KIND_AT_LOGON;
    // A type without a case counts as idle, which is no time kind, so Write leaves such a trigger
    // alone until the user picks a time kind for it.
    default:
        return CTriggerDialog::KIND_ON_IDLE;
    }
}

bool IsTimeTriggerKind(int nKind)
{
    // A range test, so the four time kinds must stay numbered in one run from KIND_DAILY to
    // KIND_ONCE.
    return nKind >= CTriggerDialog::KIND_DAILY && nKind <= CTriggerDialog::KIND_ONCE;
}
} // namespace

CTriggerDialog::CTriggerDialog(CPmxDialog* pParent)
    : CPmxDialog(IDD, pParent), m_daily(this), m_weekly(this), m_monthly(this), m_once(this)
{
}

void CTriggerDialog::Init(CSchedulerManager& manager, int nMode, const CString& strTaskName)
{
    m_pManager = &manager;
    m_nMode = nMode;
    m_strTask = strTaskName;
    if (IsReady())
        ShowTrigger(FillList() > 0 ? 0 : -1);
}

BOOL CTriggerDialog::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    ResetContent(IDC_KIND);
    for (const CTriggerKindEntry& entry : kTriggerComboKinds)
        AddItem(IDC_KIND, OrvaneMessages::LoadString(entry.nText), entry.nKind);
    for (CTriggerPage* pPage : {static_cast<CTriggerPage*>(&m_daily), static_cast<CTriggerPage*>(&m_weekly),
                                static_cast<CTriggerPage*>(&m_monthly), static_cast<CTriggerPage*>(&m_once)})
        pPage->Create();
    // Set only when the kind box and the pages exist, because ShowTrigger works on both.
    m_bFormMade = true;
    if (IsReady())
        ShowTrigger(FillList() > 0 ? 0 : -1);
    else
        ShowTrigger(-1);
    return TRUE;
}

CTriggerPage& CTriggerDialog::GetPage(int nKind)
{
    switch (nKind)
    {
    case KIND_DAILY:
        return m_daily;
    case KIND_WEEKLY:
        return m_weekly;
    case KIND_MONTHLY:
        return m_monthly;
    // Other kinds would land on the once page as well, which is why GetShownPage tests for a time
    // kind before asking.
    default:
        return m_once;
    }
}

CTriggerPage* CTriggerDialog::GetShownPage()
{
    return IsTimeTriggerKind(m_nKind) ? &GetPage(m_nKind) : nullptr;
}

CTriggerFields::CDay CTriggerDialog::Today() const
{
    return CTriggerFields::Today(m_pManager->GetClock());
}

int CTriggerDialog::FillList()
{
    ResetContent(IDC_LIST);
    const int nCount = m_pManager->GetTriggerCount(m_strTask);
    for (int i = 0; i < nCount; ++i)
    {
        const std::optional<CSchedulerTrigger> trigger = m_pManager->GetTrigger(m_strTask, i);
        // A trigger that cannot be read still gets an entry, an empty one, so a list position and
        // a trigger index remain the same number.
        AddItem(IDC_LIST, trigger ? CSchedulerTriggerText::Describe(*trigger) : CString());
    }
    return nCount;
}

void CTriggerDialog::ShowTrigger(int nIndex)
{
    // A change still waiting is dropped here, so a caller that wants to keep it must write it
    // first.
    StopTimers();
    const std::optional<CSchedulerTrigger> trigger =
        nIndex >= 0 && m_pManager != nullptr ? m_pManager->GetTrigger(m_strTask, nIndex) : std::nullopt;
    // Reached for index -1, without a manager, or when the manager has no trigger at that index.
    if (!trigger)
    {
        m_nShown = -1;
        m_nKind = KIND_NONE;
        SetCurSel(IDC_LIST, -1);
        if (m_pManager != nullptr && GetDlgItemText(IDC_TIME).IsEmpty())
        {
            // A new trigger starts at the time shown: now, until the user sets another.
            WORD wHour = 0;
            WORD wMinute = 0;
            CTriggerFields::Now(m_pManager->GetClock(), wHour, wMinute);
            SetDlgItemText(IDC_TIME, CTriggerFields::TimeText(wHour, wMinute));
        }
        EnableControl(IDC_TIME, TRUE);
        SetCurSel(IDC_KIND, -1);
        return;
    }
    m_nShown = nIndex;
    // The copy serves as the base for a change of kind, as the start of the advanced dialog and as
    // the answer of ReadTrigger for event triggers.
    m_stored = *trigger;
    m_nKind = KindOfTriggerType(trigger->TriggerType);
    SetCurSel(IDC_LIST, nIndex);
    SetDlgItemText(IDC_TIME, CTriggerFields::TimeText(trigger->wStartHour, trigger->wStartMinute));
    // An event trigger has no time of its own to set.
    EnableControl(IDC_TIME, IsTimeTriggerKind(m_nKind));
    if (CTriggerPage* pPage = GetShownPage())
        pPage->Fill(*trigger);
    // Last, so that the view turns to the kind's page once it is filled.
    SetCurSel(IDC_KIND, IsTimeTriggerKind(m_nKind) ? m_nKind - 1 : -1);
}

bool CTriggerDialog::ReadTrigger(CSchedulerTrigger& trigger, CString& strCause)
{
    CTriggerPage* pPage = GetShownPage();
    if (pPage == nullptr)
    {
        trigger = m_stored;
        return true;
    }
    // The first refusal ends the read, so strCause speaks of that one. The page's fields may
    // already be in the trigger when the time is refused; the caller has to discard it on false.
    return pPage->Read(trigger, strCause) &&
           CTriggerFields::ParseTime(GetDlgItemText(IDC_TIME), trigger.wStartHour, trigger.wStartMinute, strCause);
}

bool CTriggerDialog::ApplyTrigger()
{
    return Write(OrvaneMessages::IDS_TRIGGER_NOT_WRITTEN);
}

bool CTriggerDialog::Write(int nFailureMessage)
{
    // The write below takes in whatever was waiting, so a timer left running would only repeat it.
    StopTimers();
    // Nothing to write without a trigger, and an event trigger is only ever kept.
    if (!IsReady() || m_nShown < 0 || !IsTimeTriggerKind(m_nKind))
        return true;
    CSchedulerTrigger trigger;
    CString strCause;
    bool bWritten = ReadTrigger(trigger, strCause);
    if (bWritten && !m_pManager->SetTrigger(m_strTask, m_nShown, trigger))
    {
        strCause = m_pManager->GetLastErrorText();
        bWritten = false;
    }
    const int nShown = m_nShown;
    if (!bWritten)
    {
        CTriggerFields::TellRefusal(*this, nFailureMessage, strCause);
        // Loading the stored trigger again takes the refused entries out of the controls.
        ShowTrigger(nShown);
        return false;
    }
    // The list shows a description of each trigger, and the write may have changed it.
    FillList();
    ShowTrigger(nShown);
    return true;
}

bool CTriggerDialog::HasPendingWrite()
{
    return m_bKindPending || m_daily.HasPendingWrite() || m_weekly.HasPendingWrite() || m_monthly.HasPendingWrite() ||
           m_once.HasPendingWrite();
}

bool CTriggerDialog::FlushPendingWrites()
{
    // With nothing waiting this is true without a write; false means that a write was refused, the
    // user was told and the stored trigger is shown again.
    return !HasPendingWrite() || Write(OrvaneMessages::IDS_TRIGGER_NOT_SET);
}

void CTriggerDialog::StopTimers()
{
    // Cleared even without a view, since HasPendingWrite goes by this flag and not by the timer.
    m_bKindPending = false;
    if (GetView() != nullptr)
        GetView()->KillTimer(IDT_KIND);
    for (int nKind : {KIND_DAILY, KIND_WEEKLY, KIND_MONTHLY, KIND_ONCE})
        GetPage(nKind).StopTimer();
}

void CTriggerDialog::OnCommand(UINT nId)
{
    if (!IsReady())
        return;
    switch (nId)
    {
    case IDC_NEW:
        // After a refused write no trigger is added, so the user first sees the one that was put
        // back. With no kind chosen, the new trigger runs once.
        if (FlushPendingWrites())
        {
            const int nPosition = GetCurSel(IDC_KIND);
            AddNewTrigger(nPosition >= 0 ? kTriggerComboKinds[nPosition].nKind : KIND_ONCE);
        }
        break;
    case IDC_DELETE:
        DeleteSelected();
        break;
    case IDC_ADVANCED:
        OpenAdvanced();
        break;
    default:
        break;
    }
}

void CTriggerDialog::OnSelChange(UINT nId)
{
    if (!IsReady())
        return;
    if (nId == IDC_KIND)
    {
        ChangeKind();
        return;
    }
    if (nId != IDC_LIST)
        return;
    // A change waiting for its timer belongs to the trigger shown so far.
    const int nChosen = GetCurSel(IDC_LIST);
    // The choice had to be read before this, because ApplyTrigger ends by selecting the old
    // trigger again. The chosen trigger is shown even if the write is refused.
    if (HasPendingWrite())
        ApplyTrigger();
    ShowTrigger(nChosen);
}

void CTriggerDialog::OnEditChange(UINT nId)
{
    // The time is written without a delay. With no trigger shown it just stays in the box, where
    // AddNewTrigger reads it.
    if (nId == IDC_TIME && IsReady() && m_nShown >= 0)
        ApplyTrigger();
}

void CTriggerDialog::OnTimer(UINT nEvent)
{
    // Write stops the timers as its first step, so one change of kind leads to one write.
    if (nEvent == IDT_KIND)
        ApplyTrigger();
}

void CTriggerDialog::ChangeKind()
{
    const int nPosition = GetCurSel(IDC_KIND);
    if (nPosition < 0 || nPosition >= static_cast<int>(std::size(kTriggerComboKinds)))
        return;
    const int nKind = kTriggerComboKinds[nPosition].nKind;
    // In a task without triggers, picking a kind creates the first one instead of asking for a
    // selection that cannot be made.
    if (m_pManager->GetTriggerCount(m_strTask) == 0)
    {
        AddNewTrigger(nKind);
        return;
    }
    if (m_nShown < 0)
    {
        MessageBox(OrvaneMessages::IDS_TRIGGER_NOT_SELECTED, MB_OK | MB_ICONWARNING);
        SetCurSel(IDC_KIND, -1);
        return;
    }
    if (nKind == m_nKind)
        return;
    // The new kind starts from its own new fields; what the stored trigger holds besides stays.
    StopTimers();
    // m_stored changes only when a trigger is loaded, so going from daily to weekly to monthly
    // within the delay builds the monthly trigger on the stored daily one, not on the weekly.
    CSchedulerTrigger trigger = m_stored;
    CTriggerPage& page = GetPage(nKind);
    page.SetNewFields(trigger, *this);
    page.Fill(trigger);
    // ReadTrigger picks the page by m_nKind, so it must name the new kind before the timer fires
    // or another action flushes the change.
    m_nKind = nKind;
    EnableControl(IDC_TIME, TRUE);
    SetCurSel(IDC_KIND, nPosition);
    m_bKindPending = true;
    if (GetView() != nullptr)
        GetView()->SetTimer(IDT_KIND, CTriggerPage::WRITE_DELAY_MS);
}

void CTriggerDialog::AddNewTrigger(int nKind)
{
    const CTriggerFields::CDay today = Today();
    CSchedulerTrigger trigger;
    trigger.wBeginYear = trigger.wEndYear = today.wYear;
    trigger.wBeginMonth = trigger.wEndMonth = today.wMonth;
    trigger.wBeginDay = trigger.wEndDay = today.wDay;
    CString strCause;
    // The time box is checked before the manager is called, so a refused time adds nothing.
    if (!CTriggerFields::ParseTime(GetDlgItemText(IDC_TIME), trigger.wStartHour, trigger.wStartMinute, strCause))
    {
        CTriggerFields::TellRefusal(*this, OrvaneMessages::IDS_TRIGGER_NOT_WRITTEN, strCause);
        return;
    }
    // The page comes after the common values, so a kind can replace them with its own.
    GetPage(nKind).SetNewFields(trigger, *this);
    if (!m_pManager->AddTrigger(m_strTask, trigger))
        CTriggerFields::TellRefusal(*this, OrvaneMessages::IDS_TRIGGER_NOT_WRITTEN, m_pManager->GetLastErrorText());
    const int nCount = FillList();
    // Shows the last entry, taking a new trigger to be at the end; with an empty list this is -1,
    // which shows none.
    ShowTrigger(nCount - 1);
}

void CTriggerDialog::DeleteSelected()
{
    const int nSelected = GetCurSel(IDC_LIST);
    if (nSelected < 0)
    {
        if (m_pManager->GetTriggerCount(m_strTask) > 0)
            MessageBox(OrvaneMessages::IDS_TRIGGER_NOT_SELECTED, MB_OK | MB_ICONWARNING);
        return;
    }
    // A change still waiting was made to the trigger that goes.
    StopTimers();
    if (!m_pManager->DeleteTrigger(m_strTask, nSelected))
        CTriggerFields::TellRefusal(*this, OrvaneMessages::IDS_TRIGGER_NOT_WRITTEN, m_pManager->GetLastErrorText());
    const int nCount = FillList();
    // Moves to the trigger before the deleted one: deleting index 2 of four leaves three and shows
    // index 1, and deleting index 0 shows the new index 0. The upper limit keeps the index inside
    // a shorter list.
    ShowTrigger(nCount == 0 ? -1 : std::min(std::max(nSelected - 1, 0), nCount - 1));
}

void CTriggerDialog::OpenAdvanced()
{
    if (m_pManager->GetTriggerCount(m_strTask) == 0)
        return;
    if (m_nShown < 0)
    {
        MessageBox(OrvaneMessages::IDS_TRIGGER_NOT_SELECTED, MB_OK | MB_ICONWARNING);
        return;
    }
    // The dialog starts from the trigger as stored, with the page's last change in it.
    if (!FlushPendingWrites())
        return;
    // Taken after the flush, because a write reloads m_stored through ShowTrigger and the dialog
    // must get that newer copy.
    const int nShown = m_nShown;
    CAdvancedDialog dialog(this, *m_pManager, m_strTask, nShown, m_stored);
    dialog.DoModal();
    // Done whatever DoModal returned, since the dialog was given the manager and may have changed
    // the trigger.
    FillList();
    ShowTrigger(nShown);
}
