/*
 * Fits a date and time given as text into DATETIME, SMALLDATETIME or DATETIME2 and tells whether
 * that changed the value. FitToType runs the whole path: FindType picks the type's rule, Read
 * splits the text into CParts, a date below the range is moved up, Round shortens the fraction and
 * carries upwards, IsPastLast looks for an overflow and Format writes the result. The order
 * matters, because rounding can itself push a value past the end and its carry needs a real date
 * to start from. Nothing is kept between calls.
 */
#include "CZxMSSQLMoment.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>

#include "COleDateTime.h"
#include "values/CZxDateTimeParser.h"
#include "CZxLiteralRules.h"

namespace
{
// How a type keeps the part of a second.
enum class Unit
{
    Ticks,    // 1/300 second, written as milliseconds .000, .003, .007
    Minute,   // no seconds: rounded to the minute
    Digits    // n decimal digits, n given by the type
};
constexpr int TICKS_PER_SECOND = 300;
// What DATETIME2 keeps without an n of its own, and also the largest n that FindType takes from
// the type text.
constexpr int DEFAULT_DIGITS = 7;
// Digits of a fraction read for ticks: more cannot move a tick.
constexpr std::size_t TICK_DIGITS = 12;

void AppendTwoDigits(std::u16string& strOut, int nValue)
{
    strOut += static_cast<char16_t>(u'0' + nValue / 10);
    strOut += static_cast<char16_t>(u'0' + nValue % 10);
}

bool IsPrintableAscii(char16_t ch)
{
    return ch > u' ' && ch < 0x7F;
}

std::u16string ThreeDigits(int nValue)
{
    // nValue must lie in 0 to 999; 7 gives 007, because leading zeros count in a fraction.
    return {static_cast<char16_t>(u'0' + nValue / 100), static_cast<char16_t>(u'0' + nValue / 10 % 10),
            static_cast<char16_t>(u'0' + nValue % 10)};
}

// The digits without the zeros that end them: ".5" and ".500" are one value.
std::u16string_view Significant(std::u16string_view digits)
{
    // A fraction of zeros alone becomes empty, which makes it equal to no fraction at all.
    while (!digits.empty() && digits.back() == u'0')
        digits.remove_suffix(1);
    return digits;
}
} // namespace

// The last moment stands here twice, as numbers down to the minute for IsPastLast and as text for
// LastMoment, and the two must agree. The first moment needs only its year, as FitToType takes
// January 1 of it.
struct CZxMSSQLMoment::CTypeRule
{
    const char16_t* pszName;
    Unit nUnit;
    int nFirstYear;
    int nLastYear, nLastMonth, nLastDay, nLastHour, nLastMinute;
    const char16_t* pszLastTime;   // the last moment's time; for Digits its fraction comes from the digits
    int nDigits = DEFAULT_DIGITS;
};

bool CZxMSSQLMoment::FindType(const CString& strType, CTypeRule& rule)
{
    static const CTypeRule RULES[] = {
        {u"DATETIME", Unit::Ticks, 1753, 9999, 12, 31, 23, 59, u"23:59:59.997"},
        {u"SMALLDATETIME", Unit::Minute, 1900, 2079, 6, 6, 23, 59, u"23:59:00"},
        {u"DATETIME2", Unit::Digits, 1, 9999, 12, 31, 23, 59, u"23:59:59"},
    };
    const std::u16string_view type = strType.View();
    const std::size_t nOpen = type.find(u'(');
    const auto* pRule = std::ranges::find_if(RULES, [&](const CTypeRule& candidate) {
        // Without a parenthesis nOpen is npos and the whole name is compared; with one,
        // DATETIME2(3) is looked up as DATETIME2.
        return CZxLiteralRules::IsTypeName(type.substr(0, nOpen), candidate.pszName);
    });
    if (pRule == std::end(RULES))
        return false;
    // Copied, so that one column's digits can be set without touching the shared table. A single
    // digit from 0 to 7 right after the parenthesis is taken; anything else there leaves the
    // default.
    rule = *pRule;
    // DATETIME2(n): the digits the column keeps.
    if (rule.nUnit == Unit::Digits && nOpen != std::u16string_view::npos && nOpen + 1 < type.size() &&
        type[nOpen + 1] >= u'0' && type[nOpen + 1] <= u'0' + DEFAULT_DIGITS)
        rule.nDigits = type[nOpen + 1] - u'0';
    return true;
}

bool CZxMSSQLMoment::IsFittedType(const CString& strType)
{
    CTypeRule rule{};
    return FindType(strType, rule);
}

CZxMSSQLMoment::Fit CZxMSSQLMoment::FitToType(const CString& strText, const CString& strType, CString& strFitted)
{
    std::u16string fitted;
    const Fit nFit = FitToType(strText.View(), strType, fitted);
    if (nFit != Fit::Unreadable)
        strFitted = CString(std::move(fitted));
    return nFit;
}

CZxMSSQLMoment::Fit CZxMSSQLMoment::FitToType(std::u16string_view text, const CString& strType,
                                              std::u16string& strFitted)
{
    CTypeRule rule{};
    if (!FindType(strType, rule))
    {
        // A type without a rule passes its text through untrimmed and counts as Kept; IsFittedType
        // tells this case apart.
        strFitted.assign(text);
        return Fit::Kept;
    }
    // Trimmed with the strings' own rule, which knows every blank; a value that starts and ends
    // with a printable ASCII character, as the readers' form does, has none to trim.
    CString strTrimmed;
    if (!text.empty() && !(IsPrintableAscii(text.front()) && IsPrintableAscii(text.back())))
    {
        // The view is moved onto strTrimmed, which therefore stands outside this block and must
        // not change until the text has been read.
        strTrimmed = CString(text);
        strTrimmed.Trim();
        text = strTrimmed.View();
    }
    if (CZxLiteralRules::IsTypeName(text, u"INFINITY"))
    {
        strFitted.assign(LastMoment(rule, true).View());
        return Fit::Kept;
    }
    CParts parts;
    if (CZxLiteralRules::IsTypeName(text, u"-INFINITY"))
    {
        // The time fields stay 0 from CParts, so DATETIME gives 1753-01-01 00:00:00.
        parts.nYear = rule.nFirstYear;
        parts.nMonth = parts.nDay = 1;
        Format(parts, strFitted);
        return Fit::Kept;
    }
    if (!Read(text, parts))
        return Fit::Unreadable;
    const bool bBeforeFirst =
        parts.bHasDate && (parts.nYear < rule.nFirstYear || parts.nMonth < 1 || parts.nDay < 1);
    // Moved before rounding, so that a carry over midnight counts on from a real day and not from
    // month or day 0. The time is kept: as DATETIME, 1700-05-04 10:00:00 becomes 1753-01-01
    // 10:00:00.
    if (bBeforeFirst)
    {
        parts.nYear = rule.nFirstYear;
        parts.nMonth = parts.nDay = 1;
    }
    const bool bRounded = Round(rule, parts);
    // Checked after rounding: as DATETIME, 9999-12-31 23:59:59.999 carries into year 10000 and
    // comes back as the last moment.
    if (IsPastLast(rule, parts))
    {
        strFitted.assign(LastMoment(rule, parts.bHasDate).View());
        return Fit::Clamped;
    }
    Format(parts, strFitted);
    // A moved date outranks rounding: the result is Clamped even when the fraction changed too.
    if (bBeforeFirst)
        return Fit::Clamped;
    return bRounded ? Fit::Rounded : Fit::Kept;
}

bool CZxMSSQLMoment::Read(std::u16string_view text, CParts& parts)
{
    constexpr std::size_t FRACTION_START = 20;   // after YYYY-MM-DD HH:MM:SS.
    if (int nYear = 0; CZxLiteralRules::IsIsoTimestamp(text, nYear))
    {
        // The readers' own form needs no parser.
        auto number = [&](std::size_t nPos) { return (text[nPos] - u'0') * 10 + (text[nPos + 1] - u'0'); };
        parts.nYear = nYear;
        parts.nMonth = number(5);
        parts.nDay = number(8);
        parts.nHour = number(11);
        parts.nMinute = number(14);
        parts.nSecond = number(17);
        // Position 19 holds the point, so the fraction's digits start at 20. bHasDate keeps its
        // default of true on this path.
        if (text.size() > FRACTION_START)
            parts.strFraction = text.substr(FRACTION_START);
        return true;
    }
    const CZxDateTimeParser parser{CString(text)};
    if (!parser.m_bValid)
        return false;
    parts.bHasDate = parser.m_bHasDate != 0;
    parts.nYear = parser.m_nYear;
    parts.nMonth = parser.m_nMonth;
    parts.nDay = parser.m_nDay;
    parts.nHour = parser.m_nHour;
    parts.nMinute = parser.m_nMinute;
    parts.nSecond = parser.m_nSecond;
    const std::u16string_view fraction = parser.m_strFraction.View();
    // The parser's fraction starts with its point, which CParts leaves out.
    if (!fraction.empty())
        parts.strFraction = fraction.substr(1);
    return true;
}

bool CZxMSSQLMoment::Round(const CTypeRule& rule, CParts& parts)
{
    if (rule.nUnit == Unit::Digits)
        return RoundToDigits(static_cast<std::size_t>(rule.nDigits), parts);
    bool bChanged = RoundToTicks(parts);
    if (rule.nUnit == Unit::Minute)
    {
        // SMALLDATETIME rounds what DATETIME keeps: 29.998 seconds down, 29.999 up.
        if (parts.nSecond >= 30)
            AddMinute(parts);
        // Tested before the seconds are cleared, since whatever is dropped here is a change. A
        // carry out of second 59 leaves 0 seconds, but RoundToTicks has then already reported it.
        bChanged = bChanged || parts.nSecond != 0 || !Significant(parts.strFraction).empty();
        parts.nSecond = 0;
        parts.strFraction.clear();
    }
    return bChanged;
}

bool CZxMSSQLMoment::RoundToDigits(std::size_t nDigits, CParts& parts)
{
    // A fraction that fits is left as given and not padded to n digits.
    if (parts.strFraction.size() <= nDigits)
        return false;
    // Kept for the comparison at the end, by which cutting 1200 to 12 is no change.
    const std::u16string given(Significant(parts.strFraction));
    const bool bUp = parts.strFraction[nDigits] >= u'5';
    parts.strFraction.resize(nDigits);
    // Half up: add one to the last kept digit, carrying to the left and into the seconds.
    std::size_t nPos = nDigits;
    // With n = 3, 1296 is cut to 129, the 9 turns to 0 and the 2 to 3, giving 130. With n = 2, 995
    // runs out of digits at 00 and the second goes up; with n = 0 a rounding up goes there at
    // once.
    while (bUp && nPos > 0 && parts.strFraction[nPos - 1] == u'9')
        parts.strFraction[--nPos] = u'0';
    if (bUp && nPos > 0)
        ++parts.strFraction[nPos - 1];
    else if (bUp)
        AddSecond(parts);
    return Significant(parts.strFraction) != given;
}

bool CZxMSSQLMoment::RoundToTicks(CParts& parts)
{
    const std::u16string given(Significant(parts.strFraction));
    // The fraction times 300, rounded half up.
    std::int64_t nValue = 0;
    std::int64_t nScale = 1;
    for (std::size_t nPos = 0; nPos < std::min(parts.strFraction.size(), TICK_DIGITS); ++nPos)
    {
        nValue = nValue * 10 + (parts.strFraction[nPos] - u'0');
        nScale *= 10;
    }
    // Doubling both sides adds the half in whole numbers: .005 gives (5 * 600 + 1000) / 2000 = 2
    // ticks, written .007. Twelve digits times 600 stay far below the 64-bit limit.
    std::int64_t nTicks = (nValue * TICKS_PER_SECOND * 2 + nScale) / (nScale * 2);
    if (nTicks == TICKS_PER_SECOND)
    {
        nTicks = 0;
        AddSecond(parts);
    }
    // A tick is 3.33 milliseconds: the server shows them as .000, .003, .007.
    const auto nMilliseconds = static_cast<int>((nTicks * 10 + 1) / 3);
    // A whole second stays without a fraction, while .001, rounded down to tick 0, is written
    // .000.
    parts.strFraction = given.empty() && nTicks == 0 ? std::u16string() : ThreeDigits(nMilliseconds);
    return Significant(parts.strFraction) != given;
}

void CZxMSSQLMoment::AddSecond(CParts& parts)
{
    if (++parts.nSecond < 60)
        return;
    parts.nSecond = 0;
    AddMinute(parts);
}

void CZxMSSQLMoment::AddMinute(CParts& parts)
{
    if (++parts.nMinute < 60)
        return;
    parts.nMinute = 0;
    if (++parts.nHour < 24)
        return;
    parts.nHour = 0;
    if (!parts.bHasDate)
    {
        // A time alone has no next day: it stays past its last moment.
        parts.nHour = 24;
        return;
    }
    // The year decides about the leap day: 2023-02-28 goes on to March 1, 2024-02-28 to February
    // 29.
    if (++parts.nDay <= COleDateTime::GetDaysInMonth(parts.nYear, parts.nMonth))
        return;
    parts.nDay = 1;
    if (++parts.nMonth <= 12)
        return;
    parts.nMonth = 1;
    ++parts.nYear;
}

bool CZxMSSQLMoment::IsPastLast(const CTypeRule& rule, const CParts& parts)
{
    // Hour 24 is the mark AddMinute leaves on a time carried past midnight.
    if (!parts.bHasDate)
        return parts.nHour > 23;
    // The seconds can be left out once Round has run: SMALLDATETIME has none left, and for the
    // other types the last minute belongs to the range up to its end, so a carry out of it shows
    // in the minute or above.
    return std::tie(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute) >
           std::tie(rule.nLastYear, rule.nLastMonth, rule.nLastDay, rule.nLastHour, rule.nLastMinute);
}

CString CZxMSSQLMoment::LastMoment(const CTypeRule& rule, bool bHasDate)
{
    CString strTime = rule.pszLastTime;
    // DATETIME2(3) ends at 23:59:59.999, while DATETIME2(0) gets no point at all.
    if (rule.nUnit == Unit::Digits && rule.nDigits > 0)
        strTime += u"." + CString(std::u16string(static_cast<std::size_t>(rule.nDigits), u'9'));
    if (!bHasDate)
        return strTime;
    CString strDate;
    strDate.Format(u"%04d-%02d-%02d ", rule.nLastYear, rule.nLastMonth, rule.nLastDay);
    return strDate + strTime;
}

void CZxMSSQLMoment::Format(const CParts& parts, std::u16string& strOut)
{
    // Without a formatter or a text made on the way: every date-time value of a row is written
    // through here.
    strOut.clear();
    if (parts.bHasDate)
    {
        // Two digits for the century reach up to year 9999, so a year of 10000 must have been
        // replaced by the last moment before this call.
        AppendTwoDigits(strOut, parts.nYear / 100);
        AppendTwoDigits(strOut, parts.nYear % 100);
        strOut += u'-';
        AppendTwoDigits(strOut, parts.nMonth);
        strOut += u'-';
        AppendTwoDigits(strOut, parts.nDay);
        strOut += u' ';
    }
    AppendTwoDigits(strOut, parts.nHour);
    strOut += u':';
    AppendTwoDigits(strOut, parts.nMinute);
    strOut += u':';
    AppendTwoDigits(strOut, parts.nSecond);
    if (!parts.strFraction.empty())
    {
        strOut += u'.';
        strOut += parts.strFraction;
    }
}
