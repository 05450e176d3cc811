/*
 * Edits the day interval of a daily trigger. SetNewFields starts a new trigger at every single
 * day, ShowFields puts the interval into the number field, and ReadFields takes it back, leaving
 * the trigger untouched when the number is refused.
 */
#include "CEveryDay.h"

#include "CTriggerFields.h"

namespace
{
constexpr int kMaxDays = 720;
} // namespace

CEveryDay::CEveryDay(CTriggerDialog* pOwner) : CTriggerPage(IDD, pOwner, IDT_WRITE)
{
}

void CEveryDay::SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog&) const
{
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_DAILY;
    trigger.Type.Daily.DaysInterval = 1;
}

void CEveryDay::ShowFields(const CSchedulerTrigger& trigger)
{
    CTriggerFields::SetNumber(*this, IDC_DAYS, 1, kMaxDays, trigger.Type.Daily.DaysInterval);
}

bool CEveryDay::ReadFields(CSchedulerTrigger& trigger, CString& strCause) const
{
    int nDays = 0;
    if (!CTriggerFields::ReadNumber(*this, IDC_DAYS, nDays, strCause))
        return false;
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_DAILY;
    trigger.Type.Daily.DaysInterval = static_cast<WORD>(nDays);
    return true;
}

CTriggerPage::Change CEveryDay::OnControl(UINT nId)
{
    // Only an edit of the day count reports a change to be written.
    return nId == IDC_DAYS ? Change::Later : Change::None;
}
