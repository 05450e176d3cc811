/*
 * Converts between calendar fields, text and a serial: whole days from 1899-12-30 with the time of
 * day as the fraction. Fields from the constructor, SetDate, SetTime and parsed text all enter
 * through SetDateTime, which validates them before SerialFromParts computes m_dt. The getters and
 * Format go the other way through GetValidParts and SplitSerial, splitting the serial afresh on
 * each call. Text is first cut into date and time, then each half fills its own fields of one
 * DateTimeParts.
 */
#include "COleDateTime.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "CNumberText.h"
#include "CPlatformException.h"

namespace
{
// Days from 1970-01-01 to 1899-12-30, the day whose serial is 0.
constexpr std::int64_t nEpochOffset = -25569;
constexpr int nSecondsPerDay = 86400;
// Both directions keep to this range: IsValidParts for given fields, SplitSerial for a stored
// serial.
constexpr int nMinYear = 100;
constexpr int nMaxYear = 9999;
// Beyond every serial of years 100-9999; keeps the integer casts below defined.
constexpr double dSerialLimit = 3000000.0;

struct DateTimeParts
{
    // The defaults are day 0 at midnight, so a text with only a time lands on 1899-12-30 and one
    // with only a date gets 00:00:00.
    int nYear = 1899;
    int nMonth = 12;
    int nDay = 30;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    std::int64_t nDayNumber = 0;                               // serial of the calendar day
};

bool IsLeapYear(int nYear)
{
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

// Proleptic Gregorian calendar, day 0 = 1899-12-30.
std::int64_t DayNumberFromDate(int nYear, int nMonth, int nDay)
{
    // Counting years from March puts the leap day last, so it shifts no other month. An era is 400
    // years, or 146097 days. For 1900-01-01 the March year is 1899: era 4, year of era 299, day of
    // year 306, day of era 109513; 584388 + 109513 - 719468 + 25569 gives serial 2.
    const std::int64_t nYearFromMarch = nMonth <= 2 ? nYear - 1 : nYear;
    const std::int64_t nEra = nYearFromMarch / 400;           // years are positive here
    const std::int64_t nYearOfEra = nYearFromMarch - nEra * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 and
    // so on.
    const std::int64_t nDayOfYear = (153 * (nMonth > 2 ? nMonth - 3 : nMonth + 9) + 2) / 5 + nDay - 1;
    const std::int64_t nDayOfEra = nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDayOfYear;
    return nEra * 146097 + nDayOfEra - 719468 - nEpochOffset;
}

void DateFromDayNumber(std::int64_t nDayNumber, DateTimeParts& parts)
{
    const std::int64_t nDays = nDayNumber + nEpochOffset + 719468;
    // Integer division truncates toward zero, so negative days are shifted to round down;
    // SplitSerial can pass such days, as it checks the year only afterwards.
    const std::int64_t nEra = (nDays >= 0 ? nDays : nDays - 146096) / 146097;
    const std::int64_t nDayOfEra = nDays - nEra * 146097;
    // Takes out the leap days before dividing by 365. Day of era 109513 gives (109513 - 75 + 2 -
    // 0) / 365 = 299.
    const std::int64_t nYearOfEra = (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
    const std::int64_t nDayOfYear = nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
    const std::int64_t nMonthIndex = (5 * nDayOfYear + 2) / 153;
    parts.nDay = static_cast<int>(nDayOfYear - (153 * nMonthIndex + 2) / 5 + 1);
    // Month indexes 10 and 11 are January and February, which belong to the next calendar year,
    // hence the 1 added below.
    parts.nMonth = static_cast<int>(nMonthIndex < 10 ? nMonthIndex + 3 : nMonthIndex - 9);
    parts.nYear = static_cast<int>(nYearOfEra + nEra * 400 + (parts.nMonth <= 2 ? 1 : 0));
    parts.nDayNumber = nDayNumber;
}

bool IsValidParts(const DateTimeParts& parts)
{
    // The month is tested before GetDaysInMonth uses it as a table index.
    return parts.nYear >= nMinYear && parts.nYear <= nMaxYear && parts.nMonth >= 1 && parts.nMonth <= 12
        && parts.nDay >= 1 && parts.nDay <= COleDateTime::GetDaysInMonth(parts.nYear, parts.nMonth) && parts.nHour >= 0
        && parts.nHour <= 23 && parts.nMinute >= 0 && parts.nMinute <= 59 && parts.nSecond >= 0
        && parts.nSecond <= 59;
}

// Before 1899-12-30 the integer part counts days backwards while the fraction still counts the
// time of day forwards, so the day is the integer part and the time its distance from it.
bool SplitSerial(double dt, DateTimeParts& parts)
{
    if (!std::isfinite(dt) || std::fabs(dt) > dSerialLimit)
        return false;
    const double dDay = std::trunc(dt);
    std::int64_t nDayNumber = static_cast<std::int64_t>(dDay);
    // Rounding to whole seconds absorbs the error of the binary fraction. -1.25 gives day -1 and
    // 0.25 * 86400 = 21600 seconds: 1899-12-29 06:00.
    std::int64_t nSeconds = std::llround(std::fabs(dt - dDay) * nSecondsPerDay);
    // Rounding can reach a full day: 1.999999 leaves 86399.9 seconds, which becomes midnight of
    // day 2.
    if (nSeconds >= nSecondsPerDay)
    {
        ++nDayNumber;
        nSeconds = 0;
    }
    DateFromDayNumber(nDayNumber, parts);
    parts.nHour = static_cast<int>(nSeconds / 3600);
    parts.nMinute = static_cast<int>(nSeconds / 60 % 60);
    parts.nSecond = static_cast<int>(nSeconds % 60);
    return parts.nYear >= nMinYear && parts.nYear <= nMaxYear;
}

int DayOfYear(const DateTimeParts& parts)
{
    // Needs nDayNumber, which only DateFromDayNumber fills, so the parts must come from
    // SplitSerial. 1 February gives 32.
    return static_cast<int>(parts.nDayNumber - DayNumberFromDate(parts.nYear, 1, 1) + 1);
}

double SerialFromParts(const DateTimeParts& parts)
{
    const double dDay = static_cast<double>(DayNumberFromDate(parts.nYear, parts.nMonth, parts.nDay));
    const double dTime = (parts.nHour * 3600 + parts.nMinute * 60 + parts.nSecond) / double(nSecondsPerDay);
    // Below day 0 the time is subtracted, the form SplitSerial expects: 1899-12-29 06:00 is -1 -
    // 0.25 = -1.25.
    return dDay >= 0 ? dDay + dTime : dDay - dTime;
}

// --- text reading for ParseDateTime

using TextView = std::u16string_view;

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t';
}

void SkipBlanks(TextView text, std::size_t& nPos)
{
    while (nPos < text.size() && IsBlank(text[nPos]))
        ++nPos;
}

struct NumberField
{
    int nValue = 0;
    std::size_t nDigits = 0;
};

// A run of 1 to nMaxDigits decimal digits at nPos.
bool ReadNumber(TextView text, std::size_t& nPos, std::size_t nMaxDigits, NumberField& field)
{
    const std::size_t nStart = nPos;
    while (nPos < text.size() && IsDigit(text[nPos]))
        ++nPos;
    field.nDigits = nPos - nStart;
    // The whole run is consumed before its length is judged, so 12345 with a limit of 4 is refused
    // and not read as 1234.
    if (field.nDigits == 0 || field.nDigits > nMaxDigits)
        return false;
    field.nValue = CNumberText::ToInt(text.substr(nStart, field.nDigits));
    return true;
}

// One of "-", "/", "." or blanks alone, blanks allowed around the sign.
bool SkipDateSeparator(TextView text, std::size_t& nPos)
{
    const std::size_t nStart = nPos;
    SkipBlanks(text, nPos);
    // Takes one sign at most: in "1//2" the second slash makes the next ReadNumber fail.
    if (nPos < text.size() && TextView(u"-/.").find(text[nPos]) != TextView::npos)
    {
        ++nPos;
        SkipBlanks(text, nPos);
    }
    return nPos > nStart;
}

int ExpandYear(const NumberField& year)
{
    // 29 becomes 2029 and 30 becomes 1930; a year of four digits stays as written.
    if (year.nDigits != 2)
        return year.nValue;
    return year.nValue < 30 ? 2000 + year.nValue : 1900 + year.nValue;
}

bool ParseDate(TextView text, DateTimeParts& parts)
{
    NumberField aFields[3];
    std::size_t nPos = 0;
    for (std::size_t nField = 0; nField < 3; ++nField)
    {
        if ((nField > 0 && !SkipDateSeparator(text, nPos)) || !ReadNumber(text, nPos, 4, aFields[nField]))
            return false;
    }
    if (nPos != text.size())
        return false;
    // Only a first field of four digits means year, month, day; otherwise the order is month, day,
    // year, so 3/4/24 is 4 March 2024. Ranges are left to SetDateTime, which refuses a month 13.
    const bool bYearFirst = aFields[0].nDigits == 4;
    const NumberField& year = bYearFirst ? aFields[0] : aFields[2];
    const NumberField& month = bYearFirst ? aFields[1] : aFields[0];
    const NumberField& day = bYearFirst ? aFields[2] : aFields[1];
    if (month.nDigits > 2 || day.nDigits > 2 || (year.nDigits != 2 && year.nDigits != 4))
        return false;
    parts.nYear = ExpandYear(year);
    parts.nMonth = month.nValue;
    parts.nDay = day.nValue;
    return true;
}

// Applies an AM/PM marker to a 12-hour clock value; false for hours outside 1-12.
bool ApplyDayHalf(TextView marker, int& nHour)
{
    const CString strMarker(marker);
    const bool bAm = strMarker.CompareNoCase(u"AM") == 0;
    if ((!bAm && strMarker.CompareNoCase(u"PM") != 0) || nHour < 1 || nHour > 12)
        return false;
    // 12 counts as 0 before the half is added: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
    nHour = nHour % 12 + (bAm ? 0 : 12);
    return true;
}

bool ParseTime(TextView text, DateTimeParts& parts)
{
    std::size_t nPos = 0;
    NumberField hour, minute, second;
    if (!ReadNumber(text, nPos, 2, hour) || nPos >= text.size() || text[nPos++] != u':'
        || !ReadNumber(text, nPos, 2, minute))
        return false;
    // Seconds are optional, but a second colon must be followed by them.
    if (nPos < text.size() && text[nPos] == u':' && !ReadNumber(text, ++nPos, 2, second))
        return false;
    parts.nHour = hour.nValue;
    parts.nMinute = minute.nValue;
    parts.nSecond = second.nValue;
    SkipBlanks(text, nPos);
    // Whatever remains must be an AM/PM marker; 14:30 PM fails because its hour is past 12.
    return nPos == text.size() || ApplyDayHalf(text.substr(nPos), parts.nHour);
}

// The time starts with the digits just before the first ":" and follows the date after a blank.
bool SplitDateAndTime(TextView text, TextView& date, TextView& time)
{
    const std::size_t nColon = text.find(u':');
    if (nColon == TextView::npos)
    {
        date = text;
        return true;
    }
    // For "2024-03-04 9:05" this walks back from the colon to the 9. Reaching the start of the
    // text means there is a time alone.
    std::size_t nTimeStart = nColon;
    while (nTimeStart > 0 && IsDigit(text[nTimeStart - 1]))
        --nTimeStart;
    time = text.substr(nTimeStart);
    if (nTimeStart == 0)
        return true;
    if (!IsBlank(text[nTimeStart - 1]))
        return false;
    date = text.substr(0, nTimeStart);
    while (!date.empty() && IsBlank(date.back()))
        date.remove_suffix(1);
    return true;
}

bool ParseParts(TextView text, DateTimeParts& parts)
{
    TextView date, time;
    return !text.empty() && SplitDateAndTime(text, date, time) && (date.empty() || ParseDate(date, parts))
        && (time.empty() || ParseTime(time, parts));
}

void AppendSpecifier(CString& strResult, char16_t chSpecifier, const DateTimeParts& parts)
{
    switch (chSpecifier)
    {
    case u'Y': strResult.AppendFormat(u"%04d", parts.nYear); break;
    case u'y': strResult.AppendFormat(u"%02d", parts.nYear % 100); break;
    case u'm': strResult.AppendFormat(u"%02d", parts.nMonth); break;
    case u'd': strResult.AppendFormat(u"%02d", parts.nDay); break;
    case u'H': strResult.AppendFormat(u"%02d", parts.nHour); break;
    // A 12-hour clock has no 0: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
    case u'I': strResult.AppendFormat(u"%02d", (parts.nHour + 11) % 12 + 1); break;
    case u'M': strResult.AppendFormat(u"%02d", parts.nMinute); break;
    case u'S': strResult.AppendFormat(u"%02d", parts.nSecond); break;
    case u'p': strResult += parts.nHour < 12 ? u"AM" : u"PM"; break;
    case u'j': strResult.AppendFormat(u"%03d", DayOfYear(parts)); break;
    case u'%': strResult += u'%'; break;
    default:
        CString strMessage;
        strMessage.Format(u"Unknown date format specifier %%%c", chSpecifier);
        throw CPlatformException(EINVAL, strMessage);
    }
}
// The parts of a valid value; false for an invalid, null or out-of-range one.
bool GetValidParts(const COleDateTime& dt, DateTimeParts& parts)
{
    return dt.GetStatus() == COleDateTime::valid && SplitSerial(dt.m_dt, parts);
}

// MFC answers -1 for any part of a value that is not valid.
constexpr int nPartError = -1;
} // namespace

COleDateTime::COleDateTime() = default;

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        throw CPlatformException::FromErrno(u"Cannot read the local time");
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        // a leap second reads as the last second of its minute
                        local.tm_sec > 59 ? 59 : local.tm_sec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    const DateTimeParts parts{nYear, nMonth, nDay, nHour, nMin, nSec, 0};
    if (!IsValidParts(parts))
    {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    m_dt = SerialFromParts(parts);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay)
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec)
{
    // The date becomes day 0, replacing any earlier one, so the serial is the bare fraction: 06:00
    // is 0.25.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

int COleDateTime::GetYear() const
{
    DateTimeParts parts;
    // A value marked valid still gives -1 when its serial lies outside years 100-9999.
    return GetValidParts(*this, parts) ? parts.nYear : nPartError;
}

int COleDateTime::GetMonth() const
{
    DateTimeParts parts;
    return GetValidParts(*this, parts) ? parts.nMonth : nPartError;
}

int COleDateTime::GetDay() const
{
    DateTimeParts parts;
    return GetValidParts(*this, parts) ? parts.nDay : nPartError;
}

int COleDateTime::GetHour() const
{
    DateTimeParts parts;
    return GetValidParts(*this, parts) ? parts.nHour : nPartError;
}

int COleDateTime::GetMinute() const
{
    DateTimeParts parts;
    return GetValidParts(*this, parts) ? parts.nMinute : nPartError;
}

int COleDateTime::GetSecond() const
{
    DateTimeParts parts;
    return GetValidParts(*this, parts) ? parts.nSecond : nPartError;
}

// Sunday is 1: serial 2, 1900-01-01, gives 8 % 7 + 1 = 2, a Monday. The added 7 handles negative
// remainders: serial -10 gives -4, then 3, then 4, a Wednesday.
int COleDateTime::GetDayOfWeek() const
{
    DateTimeParts parts;
    if (!GetValidParts(*this, parts))
        return nPartError;
    // Day 0, 1899-12-30, was a Saturday (7).
    return static_cast<int>(((parts.nDayNumber + 6) % 7 + 7) % 7) + 1;
}

int COleDateTime::GetDayOfYear() const
{
    DateTimeParts parts;
    if (!GetValidParts(*this, parts))
        return nPartError;
    return DayOfYear(parts);
}

bool COleDateTime::ParseDateTime(const CString& strText)
{
    CString strTrimmed(strText);
    strTrimmed.Trim();
    DateTimeParts parts;
    // Text of the wrong shape is refused here, fields out of range by SetDateTime; both leave the
    // value invalid with a serial of 0.
    if (!ParseParts(strTrimmed.View(), parts))
    {
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    return SetDateTime(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond) == 0;
}

CString COleDateTime::Format(const char16_t* pszFormat) const
{
    // The value is checked before the format is read, so a bad specifier throws only for a valid
    // value.
    if (m_status == null)
        return CString();
    DateTimeParts parts;
    if (!GetValidParts(*this, parts))
        return CString(u"Invalid DateTime");
    const CString strFormat(pszFormat);
    const TextView format = strFormat.View();
    CString strResult;
    for (std::size_t nPos = 0; nPos < format.size(); ++nPos)
    {
        if (format[nPos] != u'%')
            strResult += format[nPos];
        else if (++nPos < format.size())
            AppendSpecifier(strResult, format[nPos], parts);
        else
            throw CPlatformException(EINVAL, u"Date format ends with a lone %");
    }
    return strResult;
}

int COleDateTime::GetDaysInMonth(int nYear, int nMonth)
{
    static const int s_anDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // nMonth must be 1 to 12, since it indexes the table directly.
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : s_anDays[nMonth - 1];
}
