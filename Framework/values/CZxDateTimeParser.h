#pragma once
#include <vector>

#include "COleDateTime.h"
#include "CString.h"
#include "PlatformTypes.h"

// Splits a date-time value as a database prints it (a date, a time or both, with optional
// fractional seconds and time zone) into its parts, reads the numbers and says whether the
// text is usable. Writers of literals take the parts back as fixed-width texts.
class CZxDateTimeParser
{
public:
    explicit CZxDateTimeParser(const CString& strText);

    // Resets every member to the given text and parses it again; returns m_bValid.
    BYTE SetText(const CString& strText);

    CString GetDateTimeText() const { return m_strDateTime; }
    // The fraction cut to a dot and nPrecision digits when it is longer than that.
    CString GetFraction(short nPrecision) const;
    int GetFractionValue(short nPrecision) const;

    // Zero-padded on the left, then only the last nWidth characters kept.
    CString GetYearText(short nWidth) const;
    CString GetMonthText(short nWidth) const;
    CString GetDayText(short nWidth) const;
    CString GetHourText(short nWidth) const;
    CString GetMinuteText(short nWidth) const;
    CString GetSecondText(short nWidth) const;

    // 0 when absent.
    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    CString m_strInput;                                        // trimmed of white space
    CString m_strDateTime;                                     // date part, blank, time part
    CString m_strDate;
    CString m_strTime;                                         // without fraction and zone
    CString m_strFraction;                                     // from the "." on
    CString m_strZone;                                         // from the "+" or "-" on
    BYTE m_bValid = 0;
    BYTE m_bHasDate = 0;
    BYTE m_bHasTime = 0;
    COleDateTime m_dtWork;

private:
    enum class Outcome { Valid, Invalid, GoOn };

    BYTE Parse();
    void SplitInput();
    void CutTimeSuffixes();
    bool HasOnlyDigits() const;
    Outcome ConvertDateTime();
    BYTE ReadDateFields();
    BYTE ReadMonthAndDay(std::vector<CString>& astrFields, const std::vector<int>& anStarts);
    void TakeDate();
    void TakeTime();
};
