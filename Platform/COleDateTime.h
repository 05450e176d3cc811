#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// A date and time as days since 1899-12-30 (the fraction is the time of day), with a status.
// Parsing follows one fixed rule set, the same on every machine (see ParseDateTime).
class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime();                                            // valid, 1899-12-30 00:00:00
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    static COleDateTime GetCurrentTime();
    // The days of the month in the proleptic Gregorian calendar (nMonth 1 to 12).
    static int GetDaysInMonth(int nYear, int nMonth);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // 0 on success; out-of-range parts leave the value invalid and return 1.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay);
    int SetTime(int nHour, int nMin, int nSec);

    // Each part is -1 when the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;                                  // 1 = Sunday
    int GetDayOfYear() const;

    // Rules: year-month-day when the first field has four digits, otherwise month/day/year;
    // separators "-", "/", "." and blank; two-digit years 1930-2029; time h:m[:s] with optional
    // AM/PM; a time alone lies on 1899-12-30, a date alone at midnight; out-of-range parts,
    // fractions of seconds and any other text are rejected.
    // Failure leaves the value invalid and returns false.
    bool ParseDateTime(const CString& strText);

    // strftime-like: %Y %y %m %d %H %I %M %S %p %j %%. Invalid gives "Invalid DateTime", null "".
    // Any other specifier throws CPlatformException.
    CString Format(const char16_t* pszFormat) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

    friend bool operator==(const COleDateTime& a, const COleDateTime& b)
    {
        return a.m_status == b.m_status && a.m_dt == b.m_dt;
    }
};
