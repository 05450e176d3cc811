/*
 * Carries the weekly fields of a trigger to and from the page's controls: one week count and seven
 * day boxes. ShowFields, ReadFields and OnControl go through the same table of control and mask
 * bit, so they agree on which box stands for which day. A refused week count ends the read before
 * the trigger is touched.
 */
#include "CEveryWeek.h"

#include "CTriggerFields.h"

namespace
{
constexpr int kMaxWeeks = 100;

struct CWeekDayBox
{
    UINT nId;
    WORD wBit;
};
// Sunday is the lowest bit and Saturday the seventh, so Monday and Wednesday ticked give 0x2 | 0x8
// = 0xA.
constexpr CWeekDayBox kDayBoxes[] = {
    {CEveryWeek::IDC_SUNDAY, 0x1},    {CEveryWeek::IDC_MONDAY, 0x2}, {CEveryWeek::IDC_TUESDAY, 0x4},
    {CEveryWeek::IDC_WEDNESDAY, 0x8}, {CEveryWeek::IDC_THURSDAY, 0x10}, {CEveryWeek::IDC_FRIDAY, 0x20},
    {CEveryWeek::IDC_SATURDAY, 0x40},
};
} // namespace

CEveryWeek::CEveryWeek(CTriggerDialog* pOwner) : CTriggerPage(IDD, pOwner, IDT_WRITE)
{
}

void CEveryWeek::SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog&) const
{
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_WEEKLY;
    trigger.Type.Weekly.WeeksInterval = 1;
    // Every day starts ticked, so a new weekly trigger does not begin with an empty day mask.
    trigger.Type.Weekly.rgfDaysOfTheWeek = CSchedulerTrigger::ALL_DAYS;
}

void CEveryWeek::ShowFields(const CSchedulerTrigger& trigger)
{
    CTriggerFields::SetNumber(*this, IDC_WEEKS, 1, kMaxWeeks, trigger.Type.Weekly.WeeksInterval);
    for (const CWeekDayBox& box : kDayBoxes)
        SetCheck(box.nId, (trigger.Type.Weekly.rgfDaysOfTheWeek & box.wBit) != 0 ? 1 : 0);
}

bool CEveryWeek::ReadFields(CSchedulerTrigger& trigger, CString& strCause) const
{
    int nWeeks = 0;
    if (!CTriggerFields::ReadNumber(*this, IDC_WEEKS, nWeeks, strCause))
        return false;
    // Bits beyond the seven boxes are the trigger's own: they stay.
    auto wDays = static_cast<WORD>(trigger.Type.Weekly.rgfDaysOfTheWeek & ~CSchedulerTrigger::ALL_DAYS);
    for (const CWeekDayBox& box : kDayBoxes)
    {
        if (GetCheck(box.nId) != 0)
            wDays |= box.wBit;
    }
    // The trigger is written only from here on, once the number has been accepted.
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_WEEKLY;
    trigger.Type.Weekly.WeeksInterval = static_cast<WORD>(nWeeks);
    trigger.Type.Weekly.rgfDaysOfTheWeek = wDays;
    return true;
}

CTriggerPage::Change CEveryWeek::OnControl(UINT nId)
{
    if (nId == IDC_WEEKS)
        return Change::Later;
    for (const CWeekDayBox& box : kDayBoxes)
    {
        if (box.nId == nId)
            return Change::Later;
    }
    return Change::None;
}
