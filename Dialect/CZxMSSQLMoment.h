#pragma once
#include <string>
#include <string_view>

#include "CString.h"

// A date and time fitted into one of SQL Server's date-time types (DATETIME, SMALLDATETIME,
// DATETIME2) before it is written. The server rounds a value with more fraction digits than the
// type keeps by itself, and refuses one that its rounding carries past the type's last moment
// (9999-12-31 23:59:59.997 for DATETIME) or one before the type's first day: a row lost, in bulk
// a whole batch. Rounded here as the server rounds (DATETIME to 1/300 second, SMALLDATETIME to
// the minute, DATETIME2(n) to n digits), with the carry through seconds up to years, the writer
// can say what changed and clamp at the ends instead.
class CZxMSSQLMoment
{
public:
    enum class Fit
    {
        Kept,        // the same value (strFitted may be written in another form)
        Rounded,     // the type keeps fewer fraction digits than the value had
        Clamped,     // moved into the type's range
        Unreadable
    };

    // Whether strType is one of the types FitToType fits.
    static bool IsFittedType(const CString& strType);
    // Fits the text into the type: "infinity" is the type's last moment and "-infinity" its
    // first day; a date before the first day (or with a zero month or day) moves to the first
    // day with its time; a value past the last moment, before or after rounding, becomes the
    // last moment. A time without a date stays one. strFitted is "YYYY-MM-DD HH:MM:SS[.digits]".
    static Fit FitToType(const CString& strText, const CString& strType, CString& strFitted);
    // The same for a row's value: the text as it stands, the fitted one into strFitted, which the
    // caller keeps from value to value, so that a value in the readers' form costs no allocation.
    // strFitted is left as it was for an unreadable text.
    static Fit FitToType(std::u16string_view text, const CString& strType, std::u16string& strFitted);

private:
    struct CParts
    {
        int nYear = 0;
        int nMonth = 0;
        int nDay = 0;
        int nHour = 0;
        int nMinute = 0;
        int nSecond = 0;
        std::u16string strFraction;   // the digits after the point
        bool bHasDate = true;
    };
    struct CTypeRule;

    // The rule of the type, its digits read from "(n)"; false for a type not fitted.
    static bool FindType(const CString& strType, CTypeRule& rule);
    static bool Read(std::u16string_view text, CParts& parts);
    // Rounds the fraction to the type's unit; false when the value stays the same.
    static bool Round(const CTypeRule& rule, CParts& parts);
    static bool RoundToDigits(std::size_t nDigits, CParts& parts);
    // DATETIME's 1/300 second.
    static bool RoundToTicks(CParts& parts);
    static void AddSecond(CParts& parts);
    static void AddMinute(CParts& parts);
    static bool IsPastLast(const CTypeRule& rule, const CParts& parts);
    static CString LastMoment(const CTypeRule& rule, bool bHasDate);
    static void Format(const CParts& parts, std::u16string& strOut);
};
