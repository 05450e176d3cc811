/*
 * Edits a monthly trigger in one of two modes: a day of the month, or a weekday in a chosen week.
 * m_bWeekMode records the mode, which decides the enabled controls and the trigger type ReadFields
 * writes. Days, weekdays and months are bit masks, but the page shows a single day, so it displays
 * and replaces just the lowest set bit. MakeControls must fill the lists before ShowFields selects
 * in them by position.
 */
#include "CEveryMonth.h"

#include <iterator>

#include "CTriggerFields.h"

namespace
{
constexpr int kMaxMonthDay = 31;
constexpr WORD kMondayBit = 0x2;

struct CMonthBox
{
    UINT nId;
    WORD wBit;
};
constexpr CMonthBox kMonthBoxes[] = {
    {CEveryMonth::IDC_JANUARY, 0x1},    {CEveryMonth::IDC_FEBRUARY, 0x2}, {CEveryMonth::IDC_MARCH, 0x4},
    {CEveryMonth::IDC_APRIL, 0x8},      {CEveryMonth::IDC_MAY, 0x10},     {CEveryMonth::IDC_JUNE, 0x20},
    {CEveryMonth::IDC_JULY, 0x40},      {CEveryMonth::IDC_AUGUST, 0x80},  {CEveryMonth::IDC_SEPTEMBER, 0x100},
    {CEveryMonth::IDC_OCTOBER, 0x200},  {CEveryMonth::IDC_NOVEMBER, 0x400}, {CEveryMonth::IDC_DECEMBER, 0x800},
};

// The weekday combo's entries as the page lists them, Monday first, with their bit.
struct CMonthWeekday
{
    const char16_t* pszText;
    WORD wBit;
};
constexpr CMonthWeekday kMonthWeekdays[] = {
    {u"Mon", 0x2}, {u"Tue", 0x4}, {u"Wed", 0x8}, {u"Thu", 0x10}, {u"Fri", 0x20}, {u"Sat", 0x40}, {u"Sun", 0x1},
};
// wWhichWeek 1 to 5.
constexpr const char16_t* kWeeksOfMonth[] = {u"First", u"Second", u"Third", u"Fourth", u"Last"};

// The lowest set bit, which is also the first day of a week mask counted from Sunday.
DWORD LowestBit(DWORD dwMask)
{
    // Adding 1 to the complement gives the two's complement negative, which shares only the lowest
    // set bit with the mask: 0x14 gives 0x4. An empty mask gives 0.
    return dwMask & (~dwMask + 1);
}

// The mask with its lowest set bit replaced by dwBit (dwBit alone for an empty mask).
DWORD ReplaceLowest(DWORD dwMask, DWORD dwBit)
{
    return (dwMask & ~LowestBit(dwMask)) | dwBit;
}

// Turns a single day bit into its day number, counted from 1: 0x4000 is shifted 14 times and gives
// 15. Both 0 and 1 give 1.
int DayOfBit(DWORD dwBit)
{
    int nDay = 1;
    while (dwBit > 1)
    {
        dwBit >>= 1;
        ++nDay;
    }
    return nDay;
}

int WeekdayIndex(WORD wBit)
{
    for (int i = 0; i < static_cast<int>(std::size(kMonthWeekdays)); ++i)
    {
        if (kMonthWeekdays[i].wBit == wBit)
            return i;
    }
    // A bit that is not in the table, including 0 from an empty mask, falls back to the first
    // entry, Monday.
    return 0;
}
} // namespace

CEveryMonth::CEveryMonth(CTriggerDialog* pOwner) : CTriggerPage(IDD, pOwner, IDT_WRITE)
{
}

void CEveryMonth::SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog&) const
{
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE;
    // This is a mask, not a day number: bit 0 stands for the first of the month.
    trigger.Type.MonthlyDate.rgfDays = 1;
    trigger.Type.MonthlyDate.rgfMonths = CSchedulerTrigger::ALL_MONTHS;
}

void CEveryMonth::MakeControls()
{
    // Entries must keep the order of their tables, because ReadFields turns a selected position
    // into week number position + 1 and into an index of kMonthWeekdays.
    ResetContent(IDC_WHICH_WEEK);
    for (int i = 0; i < static_cast<int>(std::size(kWeeksOfMonth)); ++i)
        AddItem(IDC_WHICH_WEEK, kWeeksOfMonth[i], i + 1);
    ResetContent(IDC_WEEKDAY);
    for (const CMonthWeekday& weekday : kMonthWeekdays)
        AddItem(IDC_WEEKDAY, weekday.pszText, weekday.wBit);
}

void CEveryMonth::ShowFields(const CSchedulerTrigger& trigger)
{
    const bool bWeekMode = trigger.TriggerType == CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW;
    const CSchedulerTrigger::CMonthlyDOW& dow = trigger.Type.MonthlyDOW;
    const DWORD dwDay = LowestBit(trigger.Type.MonthlyDate.rgfDays);
    CTriggerFields::SetNumber(*this, IDC_DAY, 1, kMaxMonthDay, dwDay != 0 ? DayOfBit(dwDay) : 1);
    // A week outside 1 to LAST_WEEK would select a position the list lacks, so the first entry is
    // shown instead.
    const bool bWeekShown = bWeekMode && dow.wWhichWeek >= 1 && dow.wWhichWeek <= CSchedulerTrigger::LAST_WEEK;
    SetCurSel(IDC_WHICH_WEEK, bWeekShown ? dow.wWhichWeek - 1 : 0);
    SetCurSel(IDC_WEEKDAY, bWeekMode ? WeekdayIndex(static_cast<WORD>(LowestBit(dow.rgfDaysOfTheWeek))) : 0);
    const WORD wMonths = bWeekMode ? dow.rgfMonths : trigger.Type.MonthlyDate.rgfMonths;
    for (const CMonthBox& box : kMonthBoxes)
        SetCheck(box.nId, (wMonths & box.wBit) != 0 ? 1 : 0);
    ShowMode(bWeekMode);
}

void CEveryMonth::ShowMode(bool bWeekMode)
{
    m_bWeekMode = bWeekMode;
    SetCheck(IDC_DAY_MODE, bWeekMode ? 0 : 1);
    SetCheck(IDC_WEEK_MODE, bWeekMode ? 1 : 0);
    EnableControl(IDC_DAY, !bWeekMode);
    EnableControl(IDC_WHICH_WEEK, bWeekMode);
    EnableControl(IDC_WEEKDAY, bWeekMode);
}

WORD CEveryMonth::ReadMonths(WORD wKept) const
{
    // Bits outside the twelve months are kept; the month bits are rebuilt entirely from the boxes.
    auto wMonths = static_cast<WORD>(wKept & ~CSchedulerTrigger::ALL_MONTHS);
    for (const CMonthBox& box : kMonthBoxes)
    {
        if (GetCheck(box.nId) != 0)
            wMonths |= box.wBit;
    }
    return wMonths;
}

bool CEveryMonth::ReadFields(CSchedulerTrigger& trigger, CString& strCause) const
{
    if (m_bWeekMode)
    {
        const int nWeek = GetCurSel(IDC_WHICH_WEEK);
        const int nWeekday = GetCurSel(IDC_WEEKDAY);
        if (nWeek < 0 || nWeekday < 0)
        {
            strCause = u"Choose the week and the day of the week.";
            return false;
        }
        CSchedulerTrigger::CMonthlyDOW& dow = trigger.Type.MonthlyDOW;
        trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW;
        dow.wWhichWeek = static_cast<WORD>(nWeek + 1);
        // Weekdays the page cannot show survive: with Monday and Wednesday set (0xA), choosing
        // Friday replaces Monday and gives 0x28.
        dow.rgfDaysOfTheWeek = static_cast<WORD>(ReplaceLowest(dow.rgfDaysOfTheWeek, kMonthWeekdays[nWeekday].wBit));
        dow.rgfMonths = ReadMonths(dow.rgfMonths);
        return true;
    }
    int nDay = 0;
    if (!CTriggerFields::ReadNumber(*this, IDC_DAY, nDay, strCause))
        return false;
    CSchedulerTrigger::CMonthlyDate& date = trigger.Type.MonthlyDate;
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE;
    // Day n is bit n - 1. With days 1 and 15 set (0x4001), entering 10 gives 0x4200, which is days
    // 10 and 15.
    date.rgfDays = ReplaceLowest(date.rgfDays, DWORD{1} << (nDay - 1));
    date.rgfMonths = ReadMonths(date.rgfMonths);
    return true;
}

CTriggerPage::Change CEveryMonth::SwitchMode(bool bWeekMode)
{
    // Choosing the mode already in force only sets the two mode boxes again, so nothing is
    // reported as changed.
    if (bWeekMode == m_bWeekMode)
    {
        ShowMode(bWeekMode);
        return Change::None;
    }
    // The other mode starts from what it shows alone, not from what it held before.
    CSchedulerTrigger& kept = Kept();
    if (bWeekMode)
    {
        SetCurSel(IDC_WHICH_WEEK, 0);
        SetCurSel(IDC_WEEKDAY, WeekdayIndex(kMondayBit));
        // With the kept mask empty, ReplaceLowest returns the chosen weekday's bit alone.
        kept.Type.MonthlyDOW.rgfDaysOfTheWeek = 0;
    }
    else
        kept.Type.MonthlyDate.rgfDays = 0;
    ShowMode(bWeekMode);
    return Change::Later;
}

CTriggerPage::Change CEveryMonth::OnControl(UINT nId)
{
    switch (nId)
    {
    case IDC_DAY_MODE:
        return SwitchMode(false);
    case IDC_WEEK_MODE:
        return SwitchMode(true);
    case IDC_DAY:
    case IDC_WHICH_WEEK:
    case IDC_WEEKDAY:
        return Change::Later;
    default:
        break;
    }
    // A month box is a complete choice in one click and reports AtOnce, unlike the day, week and
    // weekday fields above.
    for (const CMonthBox& box : kMonthBoxes)
    {
        if (box.nId == nId)
            return Change::AtOnce;
    }
    return Change::None;
}
