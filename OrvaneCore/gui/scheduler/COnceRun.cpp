/*
 * Keeps the day of a one-time trigger in the trigger's begin date, shown and typed as a single
 * text. A change of that text is reported as one to handle at once, unlike the weekly page's
 * delayed changes.
 */
#include "COnceRun.h"

#include "CTriggerDialog.h"
#include "CTriggerFields.h"

// The 0 stands where the weekly page gives its timer id; OnControl here has no case that answers
// Change::Later.
COnceRun::COnceRun(CTriggerDialog* pOwner) : CTriggerPage(IDD, pOwner, 0)
{
}

void COnceRun::SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog& owner) const
{
    const CTriggerFields::CDay today = owner.Today();
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_ONCE;
    trigger.wBeginYear = today.wYear;
    trigger.wBeginMonth = today.wMonth;
    trigger.wBeginDay = today.wDay;
}

void COnceRun::ShowFields(const CSchedulerTrigger& trigger)
{
    SetDlgItemText(IDC_DATE, CTriggerFields::DateText({trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay}));
}

bool COnceRun::ReadFields(CSchedulerTrigger& trigger, CString& strCause) const
{
    // Parsed into a local day, so a refused date leaves the trigger's begin date as it was.
    CTriggerFields::CDay day;
    if (!CTriggerFields::ParseDate(GetDlgItemText(IDC_DATE), day, strCause))
        return false;
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_ONCE;
    trigger.wBeginYear = day.wYear;
    trigger.wBeginMonth = day.wMonth;
    trigger.wBeginDay = day.wDay;
    return true;
}

CTriggerPage::Change COnceRun::OnControl(UINT nId)
{
    return nId == IDC_DATE ? Change::AtOnce : Change::None;
}
