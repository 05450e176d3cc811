/*
 * Edits the end date and repetition of one trigger, working on the copy taken at construction.
 * OnInitDialog fills the controls from that copy, and two helpers enable fields according to their
 * check boxes. OnOK has ReadFields build a new trigger from the copy plus the controls, hands it
 * to the manager, and closes the dialog only once the manager has accepted it.
 */
#include "CAdvancedDialog.h"

#include "CTriggerFields.h"
#include "OrvaneMessages.h"
#include "manager/CSchedulerManager.h"

namespace
{
// What a repetition not set yet starts from: every 10 minutes for an hour.
constexpr int kNewRepeatInterval = 10;
constexpr int kNewRepeatDuration = 60;
} // namespace

CAdvancedDialog::CAdvancedDialog(CPmxDialog* pParent, CSchedulerManager& manager, const CString& strTaskName, int nIndex,
                                 const CSchedulerTrigger& trigger)
    : CPmxDialog(IDD, pParent), m_manager(manager), m_strTask(strTaskName), m_nIndex(nIndex), m_trigger(trigger)
{
}

BOOL CAdvancedDialog::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    const CSchedulerTrigger& t = m_trigger;
    const bool bHasEnd = (t.rgFlags & CSchedulerTrigger::FLAG_HAS_END_DATE) != 0;
    // Without an end date the control offers the begin date to start from.
    SetDlgItemText(IDC_END_DATE, bHasEnd ? CTriggerFields::DateText({t.wEndYear, t.wEndMonth, t.wEndDay})
                                         : CTriggerFields::DateText({t.wBeginYear, t.wBeginMonth, t.wBeginDay}));
    SetCheck(IDC_HAS_END_DATE, bHasEnd ? 1 : 0);
    // A zero interval stands for no repetition. Such a trigger shows 10 and 60 in the disabled
    // fields, ready for when the box is checked.
    const bool bRepeats = t.MinutesInterval != 0;
    CTriggerFields::SetNumber(*this, IDC_INTERVAL, 0, MAX_MINUTES, bRepeats ? static_cast<int>(t.MinutesInterval) : kNewRepeatInterval);
    CTriggerFields::SetNumber(*this, IDC_DURATION, 0, MAX_MINUTES, bRepeats ? static_cast<int>(t.MinutesDuration) : kNewRepeatDuration);
    SetCheck(IDC_REPEAT, bRepeats ? 1 : 0);
    SetCheck(IDC_KILL_AT_END, (t.rgFlags & CSchedulerTrigger::FLAG_KILL_AT_DURATION_END) != 0 ? 1 : 0);
    // Both helpers read the check boxes, so they run after the boxes have been set.
    EnableEndDate();
    EnableRepetition();
    return TRUE;
}

void CAdvancedDialog::EnableEndDate()
{
    EnableControl(IDC_END_DATE, GetCheck(IDC_HAS_END_DATE) != 0);
}

void CAdvancedDialog::EnableRepetition()
{
    const BOOL bRepeats = GetCheck(IDC_REPEAT) != 0;
    EnableControl(IDC_INTERVAL, bRepeats);
    EnableControl(IDC_DURATION, bRepeats);
    EnableControl(IDC_KILL_AT_END, bRepeats);
}

void CAdvancedDialog::OnCommand(UINT nId)
{
    if (nId == IDC_HAS_END_DATE)
        EnableEndDate();
    else if (nId == IDC_REPEAT)
        EnableRepetition();
    else
        CPmxDialog::OnCommand(nId);
}

bool CAdvancedDialog::ReadFields(CSchedulerTrigger& trigger)
{
    trigger = m_trigger;
    // Both flags are cleared first and set again only for a checked box; the other flags pass
    // through from the copy. The early return for no repetition relies on this to leave the kill
    // flag off.
    trigger.rgFlags &= ~(CSchedulerTrigger::FLAG_HAS_END_DATE | CSchedulerTrigger::FLAG_KILL_AT_DURATION_END);
    CString strCause;
    if (GetCheck(IDC_HAS_END_DATE) != 0)
    {
        CTriggerFields::CDay end;
        if (!CTriggerFields::ParseDate(GetDlgItemText(IDC_END_DATE), end, strCause))
        {
            CTriggerFields::TellRefusal(*this, OrvaneMessages::IDS_TRIGGER_NOT_WRITTEN, strCause);
            return false;
        }
        trigger.rgFlags |= CSchedulerTrigger::FLAG_HAS_END_DATE;
        trigger.wEndYear = end.wYear;
        trigger.wEndMonth = end.wMonth;
        trigger.wEndDay = end.wDay;
    }
    if (GetCheck(IDC_REPEAT) == 0)
    {
        // No repetition: nothing left to stop at its end either.
        trigger.MinutesInterval = 0;
        trigger.MinutesDuration = 0;
        return true;
    }
    int nInterval = 0;
    int nDuration = 0;
    if (!CTriggerFields::ReadNumber(*this, IDC_INTERVAL, nInterval, strCause) ||
        !CTriggerFields::ReadNumber(*this, IDC_DURATION, nDuration, strCause))
    {
        CTriggerFields::TellRefusal(*this, OrvaneMessages::IDS_TRIGGER_NOT_WRITTEN, strCause);
        return false;
    }
    // Equal values pass: 60 minutes every 60 is accepted, while an interval of 90 with a duration
    // of 60 is refused.
    if (nDuration < nInterval)
    {
        MessageBox(OrvaneMessages::IDS_REPEAT_DURATION_TOO_SHORT, MB_OK | MB_ICONWARNING);
        return false;
    }
    trigger.MinutesInterval = static_cast<DWORD>(nInterval);
    trigger.MinutesDuration = static_cast<DWORD>(nDuration);
    if (GetCheck(IDC_KILL_AT_END) != 0)
        trigger.rgFlags |= CSchedulerTrigger::FLAG_KILL_AT_DURATION_END;
    return true;
}

void CAdvancedDialog::OnOK()
{
    CSchedulerTrigger trigger;
    if (!ReadFields(trigger))
        return;
    // The manager can still refuse a trigger whose fields all read well; its own error text is
    // then shown as the cause.
    if (!m_manager.SetTrigger(m_strTask, m_nIndex, trigger))
    {
        CTriggerFields::TellRefusal(*this, OrvaneMessages::IDS_TRIGGER_NOT_WRITTEN, m_manager.GetLastErrorText());
        return;
    }
    CPmxDialog::OnOK();
}
