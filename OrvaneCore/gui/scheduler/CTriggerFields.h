#pragma once
#include "CString.h"
#include "PlatformTypes.h"
#include "manager/ISchedulerClock.h"

class CPmxDialog;

// The trigger editors' controls as texts: a time as "HH:mm", a date as "yyyy-MM-dd" and a number
// of an up-down as the digits its edit holds. Each is read back with the reason it fails, so that
// a value that cannot be converted is refused before anything is written.
class CTriggerFields
{
public:
    struct CDay
    {
        WORD wYear = 0;
        WORD wMonth = 0;
        WORD wDay = 0;
    };

    static CString TimeText(WORD wHour, WORD wMinute);
    static bool ParseTime(const CString& strText, WORD& wHour, WORD& wMinute, CString& strCause);
    static CString DateText(const CDay& day);
    static bool ParseDate(const CString& strText, CDay& day, CString& strCause);
    // The local date and time of the clock's now.
    static CDay Today(const ISchedulerClock& clock);
    static void Now(const ISchedulerClock& clock, WORD& wHour, WORD& wMinute);

    // An up-down with its edit: its range, and the value both show.
    static void SetNumber(CPmxDialog& dialog, UINT nId, int nMin, int nMax, int nValue);
    // The number the edit holds, typed or stepped; false with the reason when it is no whole
    // number within the range.
    static bool ReadNumber(const CPmxDialog& dialog, UINT nId, int& nValue, CString& strCause);

    // Tells a refused write: the message of the id, which takes the cause.
    static void TellRefusal(CPmxDialog& dialog, int nMessage, const CString& strCause);
};
