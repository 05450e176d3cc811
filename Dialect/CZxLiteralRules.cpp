#include "CZxLiteralRules.h"

#include <algorithm>

#include "CZxSqlText.h"
#include "CZxVariant.h"

namespace
{
bool IsBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t';
}

// The number of nDigits digits at nPos; -1 when one of them is no digit.
int ReadDigits(std::u16string_view text, std::size_t nPos, std::size_t nDigits)
{
    int nValue = 0;
    for (std::size_t nDigit = 0; nDigit < nDigits; ++nDigit)
    {
        const char16_t ch = text[nPos + nDigit];
        if (ch < u'0' || ch > u'9')
            return -1;
        nValue = nValue * 10 + (ch - u'0');
    }
    return nValue;
}

// The form's character function ("NCHAR(%d)") for ch, without a formatter: every row value
// with a line break asks for one.
void AppendCharFunction(std::u16string& strResult, const char16_t* pszFormat, char16_t ch)
{
    const std::u16string_view format(pszFormat);
    const std::size_t nNumber = format.find(u"%d");
    strResult += format.substr(0, nNumber);
    if (ch >= 10)
        strResult += static_cast<char16_t>(u'0' + ch / 10);
    strResult += static_cast<char16_t>(u'0' + ch % 10);
    strResult += format.substr(nNumber + 2);
}

int DaysInMonth(int nYear, int nMonth)
{
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    return nMonth == 2 && bLeap ? 29 : DAYS[nMonth - 1];
}
} // namespace

bool CZxLiteralRules::IsTypeName(std::u16string_view given, const char16_t* pszName)
{
    while (!given.empty() && IsBlank(given.front()))
        given.remove_prefix(1);
    while (!given.empty() && IsBlank(given.back()))
        given.remove_suffix(1);
    const std::u16string_view name(pszName);
    if (given.size() != name.size())
        return false;
    for (std::size_t nPos = 0; nPos < given.size(); ++nPos)
    {
        const char16_t ch = given[nPos] >= u'a' && given[nPos] <= u'z' ? given[nPos] - (u'a' - u'A') : given[nPos];
        if (ch != name[nPos])
            return false;
    }
    return true;
}

bool CZxLiteralRules::IsIsoTimestamp(std::u16string_view text, int& nYear)
{
    constexpr std::size_t LENGTH = 19;   // YYYY-MM-DD HH:MM:SS
    if (text.size() < LENGTH || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return false;
    const int nMonth = ReadDigits(text, 5, 2);
    const int nDay = ReadDigits(text, 8, 2);
    const int nHour = ReadDigits(text, 11, 2);
    const int nMinute = ReadDigits(text, 14, 2);
    const int nSecond = ReadDigits(text, 17, 2);
    nYear = ReadDigits(text, 0, 4);
    if (nYear < 1 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) || nHour < 0 ||
        nHour > 23 || nMinute < 0 || nMinute > 59 || nSecond < 0 || nSecond > 59)
        return false;
    if (text.size() == LENGTH)
        return true;
    // The fraction may hold more digits than a number holds: only their being digits counts.
    const std::u16string_view fraction = text.substr(LENGTH + 1);
    return text[LENGTH] == u'.' && !fraction.empty() &&
           std::ranges::all_of(fraction, [](char16_t ch) { return ch >= u'0' && ch <= u'9'; });
}

CString CZxLiteralRules::TextOf(const CZxVariant& value)
{
    int nBytes = 0;
    const char* pText = value.GetString(CZxVariant::CHARSET_UTF16, &nBytes);
    if (pText == nullptr)
        return CString();
    return CString(reinterpret_cast<const char16_t*>(pText), nBytes / 2);
}

CString CZxLiteralRules::NumberText(const CString& strText)
{
    CString strNumber(strText);
    strNumber.Trim();
    if (strNumber.Find(u'.') < 0)
        strNumber.Replace(u',', u'.');
    return CZxSqlText::IsNumberText(strNumber) ? strNumber : CString();
}

CString CZxLiteralRules::ExactNumberText(const CString& strNumber, int nMaxDigits)
{
    const std::u16string_view number = strNumber.View();
    const std::size_t nExponent = number.find_first_of(u"eE");
    if (nExponent == std::u16string_view::npos)
        return strNumber;
    std::u16string_view mantissa = number.substr(0, nExponent);
    const bool bNegative = !mantissa.empty() && mantissa.front() == u'-';
    if (!mantissa.empty() && (mantissa.front() == u'-' || mantissa.front() == u'+'))
        mantissa.remove_prefix(1);
    // The digits alone, and where the point stands among them once the exponent is applied.
    std::u16string strDigits;
    std::size_t nPoint = mantissa.size();
    for (const char16_t ch : mantissa)
    {
        if (ch == u'.')
            nPoint = strDigits.size();
        else
            strDigits += ch;
    }
    std::u16string_view exponent = number.substr(nExponent + 1);
    const bool bDown = !exponent.empty() && exponent.front() == u'-';
    if (!exponent.empty() && (exponent.front() == u'-' || exponent.front() == u'+'))
        exponent.remove_prefix(1);
    long long nShift = 0;
    for (const char16_t ch : exponent)
    {
        nShift = nShift * 10 + (ch - u'0');
        if (nShift > nMaxDigits + static_cast<long long>(strDigits.size()))
            return strNumber;
    }
    long long nPosition = static_cast<long long>(nPoint) + (bDown ? -nShift : nShift);
    const std::size_t nLeadingZeros = std::min(strDigits.find_first_not_of(u'0'), strDigits.size());
    strDigits.erase(0, nLeadingZeros);
    nPosition -= static_cast<long long>(nLeadingZeros);
    // Zeros after the point say nothing.
    while (!strDigits.empty() && static_cast<long long>(strDigits.size()) > std::max(nPosition, 0LL) &&
           strDigits.back() == u'0')
        strDigits.pop_back();
    if (strDigits.empty())
        return u"0";
    const auto nLength = static_cast<long long>(strDigits.size());
    const long long nNeeded = nPosition <= 0 ? nLength - nPosition : std::max(nPosition, nLength);
    if (nNeeded > nMaxDigits)
        return strNumber;
    std::u16string strPlain = bNegative ? u"-" : u"";
    if (nPosition <= 0)
        strPlain += u"0." + std::u16string(static_cast<std::size_t>(-nPosition), u'0') + strDigits;
    else if (nPosition >= nLength)
        strPlain += strDigits + std::u16string(static_cast<std::size_t>(nPosition - nLength), u'0');
    else
        strPlain += strDigits.substr(0, static_cast<std::size_t>(nPosition)) + u"." +
                    strDigits.substr(static_cast<std::size_t>(nPosition));
    return CString(std::move(strPlain));
}

CString CZxLiteralRules::NumberTextFor(const CString& strText, const CString& strType, int nMaxDigits)
{
    const CString strNumber = NumberText(strText);
    for (const char16_t* pszApproximate : {u"FLOAT", u"REAL", u"DOUBLE", u"DOUBLE PRECISION"})
    {
        if (IsTypeName(strType.View(), pszApproximate))
            return strNumber;
    }
    return strNumber.IsEmpty() ? strNumber : ExactNumberText(strNumber, nMaxDigits);
}

CString CZxLiteralRules::BooleanText(const CString& strText)
{
    CString strWord(strText);
    strWord.Trim();
    if (strWord.CompareNoCase(u"true") == 0 || strWord.CompareNoCase(u"yes") == 0)
        return u"1";
    if (strWord.CompareNoCase(u"false") == 0 || strWord.CompareNoCase(u"no") == 0)
        return u"0";
    const CString strNumber = NumberText(strWord);
    if (strNumber.IsEmpty())
        return CString();
    // Any digit other than 0 before the exponent makes the number true.
    const int nExponent = strNumber.FindOneOf(u"eE");
    const CString strMantissa = nExponent >= 0 ? strNumber.Left(nExponent) : strNumber;
    return strMantissa.FindOneOf(u"123456789") >= 0 ? CString(u"1") : CString(u"0");
}

CString CZxLiteralRules::HexDigits(const BYTE* pBytes, int nLength)
{
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string strDigits;
    strDigits.reserve(static_cast<std::size_t>(nLength) * 2);
    for (int nPos = 0; nPos < nLength; ++nPos)
    {
        strDigits += kDigits[pBytes[nPos] >> 4];
        strDigits += kDigits[pBytes[nPos] & 0x0F];
    }
    return CString(std::move(strDigits));
}

bool CZxLiteralRules::IsControl(char16_t ch)
{
    return ch < u' ' && ch != u'\t';
}

CString CZxLiteralRules::FormatText(const CString& strText, const CTextForm& form)
{
    const std::u16string_view text = strText.View();
    std::u16string strResult;
    strResult.reserve(text.size() + 8);
    bool bQuoted = false;   // a quoted piece is open
    bool bAny = false;      // something was written
    for (const char16_t ch : text)
    {
        if (IsControl(ch))
        {
            if (bQuoted)
                strResult += u'\'';
            if (bAny)
                strResult += form.pszJoin;
            AppendCharFunction(strResult, form.pszCharFormat, ch);
            bQuoted = false;
            bAny = true;
            continue;
        }
        if (!bQuoted)
        {
            if (bAny)
                strResult += form.pszJoin;
            strResult += form.pszOpen;
            bQuoted = true;
            bAny = true;
        }
        strResult += ch;
        if (ch == u'\'')
            strResult += ch;
    }
    if (bQuoted)
        strResult += u'\'';
    if (!bAny)
        strResult = std::u16string(form.pszOpen) + u"'";
    return CString(std::move(strResult));
}
