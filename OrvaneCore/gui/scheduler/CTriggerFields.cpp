/*
 * Converts between the trigger editors' texts and their numbers, and turns the clock's now into
 * local date and time. The parsers share one strict digit reader that gives -1 for a stretch that
 * is too short or holds a non-digit, and the range test after it refuses that. On failure they
 * fill strCause and leave the value outputs untouched, so a caller can pass the cause on to
 * TellRefusal. The formatting functions pad with zeros to the widths the parsers insist on.
 */
#include "CTriggerFields.h"

#include <ctime>

#include "OrvaneMessages.h"
#include "gui/base/CPmxDialog.h"
#include "triggers/CSchedulerCalendar.h"

namespace
{
// The digits of the text from nFirst, nCount of them exactly; -1 when any is no digit.
int TriggerDigitsAt(const CString& strText, int nFirst, int nCount)
{
    // Tested before any character is read, so callers may ask for positions past the end of a
    // short text. A count of 0 gives 0, not -1.
    if (nFirst + nCount > strText.GetLength())
        return -1;
    int nValue = 0;
    for (int i = nFirst; i < nFirst + nCount; ++i)
    {
        const char16_t ch = strText[i];
        if (ch < u'0' || ch > u'9')
            return -1;
        nValue = nValue * 10 + (ch - u'0');
    }
    return nValue;
}

std::tm TriggerLocalTime(const ISchedulerClock& clock)
{
    const std::time_t tNow = clock.Now();
    std::tm local {};
    ::localtime_r(&tNow, &local);
    return local;
}
} // namespace

CString CTriggerFields::TimeText(WORD wHour, WORD wMinute)
{
    CString strText;
    strText.Format(u"%02u:%02u", static_cast<unsigned>(wHour), static_cast<unsigned>(wMinute));
    return strText;
}

bool CTriggerFields::ParseTime(const CString& strText, WORD& wHour, WORD& wMinute, CString& strCause)
{
    const int nHour = TriggerDigitsAt(strText, 0, 2);
    const int nMinute = TriggerDigitsAt(strText, 3, 2);
    // The length is compared before strText[2] is touched, so a short text is not indexed there.
    // "07:30" gives 7 and 30, while "7:30" is refused for its length.
    if (strText.GetLength() != 5 || strText[2] != u':' || nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59)
    {
        strCause.Format(u"\"%s\" is no time of day (hh:mm).", strText.GetString());
        return false;
    }
    wHour = static_cast<WORD>(nHour);
    wMinute = static_cast<WORD>(nMinute);
    return true;
}

CString CTriggerFields::DateText(const CDay& day)
{
    CString strText;
    strText.Format(u"%04u-%02u-%02u", static_cast<unsigned>(day.wYear), static_cast<unsigned>(day.wMonth),
                   static_cast<unsigned>(day.wDay));
    return strText;
}

bool CTriggerFields::ParseDate(const CString& strText, CDay& day, CString& strCause)
{
    const int nYear = TriggerDigitsAt(strText, 0, 4);
    const int nMonth = TriggerDigitsAt(strText, 5, 2);
    const int nDay = TriggerDigitsAt(strText, 8, 2);
    // The digit tests come before IsValidDate, so a -1 is not passed to it; nYear < 1 also refuses
    // the year 0000.
    if (strText.GetLength() != 10 || strText[4] != u'-' || strText[7] != u'-' || nYear < 1 || nMonth < 0 || nDay < 0 ||
        !CSchedulerCalendar::IsValidDate(nYear, nMonth, nDay))
    {
        strCause.Format(u"\"%s\" is no date (yyyy-mm-dd).", strText.GetString());
        return false;
    }
    day = {static_cast<WORD>(nYear), static_cast<WORD>(nMonth), static_cast<WORD>(nDay)};
    return true;
}

CTriggerFields::CDay CTriggerFields::Today(const ISchedulerClock& clock)
{
    const std::tm local = TriggerLocalTime(clock);
    // std::tm counts years from 1900 and months from 0: 124 and 1 become 2024 and 2.
    return {static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1), static_cast<WORD>(local.tm_mday)};
}

void CTriggerFields::Now(const ISchedulerClock& clock, WORD& wHour, WORD& wMinute)
{
    const std::tm local = TriggerLocalTime(clock);
    wHour = static_cast<WORD>(local.tm_hour);
    wMinute = static_cast<WORD>(local.tm_min);
}

void CTriggerFields::SetNumber(CPmxDialog& dialog, UINT nId, int nMin, int nMax, int nValue)
{
    dialog.SetRange(nId, nMin, nMax);
    dialog.SetPos(nId, nValue);
    CString strValue;
    strValue.Format(u"%d", nValue);
    dialog.SetDlgItemText(nId, strValue);
}

bool CTriggerFields::ReadNumber(const CPmxDialog& dialog, UINT nId, int& nValue, CString& strCause)
{
    const CPmxControlState* pState = dialog.FindControl(nId);
    CString strText = pState != nullptr ? pState->m_strText : CString();
    strText.Trim();
    const int nMin = pState != nullptr ? pState->m_nMin : 0;
    const int nMax = pState != nullptr ? pState->m_nMax : 0;
    // Never more digits than the largest number of the range has, so nothing overflows.
    const int nRead = strText.GetLength() <= 9 ? TriggerDigitsAt(strText, 0, strText.GetLength()) : -1;
    // Empty text needs its own test, because no digits read as 0, which a range starting at 0
    // would accept. A failed read is refused by its -1 lying below nMin, so this relies on ranges
    // that do not go below 0.
    if (strText.IsEmpty() || nRead < nMin || nRead > nMax)
    {
        strCause.Format(u"\"%s\" is no whole number from %d to %d.", strText.GetString(), nMin, nMax);
        return false;
    }
    nValue = nRead;
    return true;
}

void CTriggerFields::TellRefusal(CPmxDialog& dialog, int nMessage, const CString& strCause)
{
    CString strText;
    // The loaded message is itself the format, so it must hold one string placeholder for the
    // cause.
    strText.Format(OrvaneMessages::LoadString(nMessage).GetString(), strCause.GetString());
    dialog.MessageBox(strText, MB_OK | MB_ICONWARNING);
}
