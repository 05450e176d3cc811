/*
 * Decides whether two values from different databases are the same data. IsEqual tries its rules
 * in a fixed order: nulls first, then date-times whose fraction has to be cut, then numbers, and
 * last the typed comparison of the variants. Numbers go through CanonicalNumber, which works on
 * the decimal text and not on a floating-point value, so no digit is lost to rounding. The
 * functions keep no state between calls.
 */
#include "CZxCoreSyncCompare.h"

#include <cctype>

#include "values/CZxVariant.h"

namespace
{
bool IsMSSQLAndDB2(DBTypes nA, DBTypes nB)
{
    return (nA == DB_MSSQL && nB == DB_DB2) || (nA == DB_DB2 && nB == DB_MSSQL);
}

// Characters beyond ASCII become '?', which no number form accepts. Narrowing them to one byte
// instead could invent a digit: U+0131 would turn into '1'.
std::string Lowered(const CString& strText)
{
    std::string strResult;
    for (int n = 0; n < strText.GetLength(); ++n)
    {
        const char16_t ch = strText[n];
        strResult += ch < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(ch))) : '?';
    }
    return strResult;
}

// Reads [+-]digits[.digits][(e|E)[+-]digits] with nothing around but blanks.
struct CDecimal
{
    bool bNegative = false;
    std::string strDigits;   // integer and fraction digits together
    // "1.25" is held as the digits 125 with exponent -2.
    long long nExponent = 0; // value = digits × 10^exponent
};

std::optional<CDecimal> ParseDecimal(const std::string& strText)
{
    CDecimal value;
    std::size_t n = 0;
    const std::size_t nEnd = strText.size();
    if (n < nEnd && (strText[n] == '+' || strText[n] == '-'))
        value.bNegative = strText[n++] == '-';
    bool bAnyDigit = false;
    for (; n < nEnd && std::isdigit(static_cast<unsigned char>(strText[n])); ++n, bAnyDigit = true)
        value.strDigits += strText[n];
    if (n < nEnd && strText[n] == '.')
    {
        for (++n; n < nEnd && std::isdigit(static_cast<unsigned char>(strText[n])); ++n, bAnyDigit = true)
        {
            value.strDigits += strText[n];
            --value.nExponent;
        }
    }
    // ".5" and "5." both pass, while an empty text, a lone sign or a lone "." is no number.
    if (!bAnyDigit)
        return std::nullopt;
    // Testing for the small letter is enough, because the caller passes lowered text.
    if (n < nEnd && (strText[n] == 'e'))
    {
        ++n;
        bool bNegativeExponent = false;
        if (n < nEnd && (strText[n] == '+' || strText[n] == '-'))
            bNegativeExponent = strText[n++] == '-';
        long long nExponent = 0;
        bool bExponentDigit = false;
        for (; n < nEnd && std::isdigit(static_cast<unsigned char>(strText[n])); ++n, bExponentDigit = true)
        {
            // Stops growing once it has reached 10^9, so it stays below 10^10 and cannot overflow;
            // the remaining digits are still read, so the text still counts as a number.
            if (nExponent < 1000000000LL)
                nExponent = nExponent * 10 + (strText[n] - '0');
        }
        if (!bExponentDigit)
            return std::nullopt;
        value.nExponent += bNegativeExponent ? -nExponent : nExponent;
    }
    // Anything left over, as in "12abc", makes the whole text no number.
    return n == nEnd ? std::optional<CDecimal>(value) : std::nullopt;
}
} // namespace

// Strips leading and trailing zeros and moves the latter into the exponent. "-1.5E3" gives digits
// 15 with exponent -1 + 3 = 2, and "-1500" gives 15 after two zeros are dropped, so both become
// "-15e2".
std::optional<std::string> CZxCoreSyncCompare::CanonicalNumber(const CString& strText)
{
    CString strTrimmed = strText;
    strTrimmed.Trim();
    const std::string strLower = Lowered(strTrimmed);
    if (strLower == "nan" || strLower == "-nan" || strLower == "+nan")
        return std::string("nan");
    if (strLower == "inf" || strLower == "+inf" || strLower == "infinity" || strLower == "+infinity")
        return std::string("+inf");
    if (strLower == "-inf" || strLower == "-infinity")
        return std::string("-inf");
    std::optional<CDecimal> value = ParseDecimal(strLower);
    if (!value)
        return std::nullopt;
    std::string& strDigits = value->strDigits;
    const std::size_t nFirst = strDigits.find_first_not_of('0');
    // Zero loses its sign and exponent, so "-0.00" equals "0". Returning here also guarantees a
    // nonzero digit, without which the trimming loop below would run into an empty string.
    if (nFirst == std::string::npos)
        return std::string("0");
    strDigits.erase(0, nFirst);
    while (strDigits.back() == '0')
    {
        strDigits.pop_back();
        ++value->nExponent;
    }
    return std::string(value->bNegative ? "-" : "") + strDigits + "e" + std::to_string(value->nExponent);
}

CString CZxCoreSyncCompare::CutFraction(const CString& strText)
{
    // "10:20:30.5" becomes "10:20:30", while "1.5" has no colon and stays whole.
    const int nColon = strText.Find(u':');
    const int nDot = strText.ReverseFind(u'.');
    if (nColon > 0 && nDot > nColon)
        return strText.Left(nDot);
    return strText;
}

bool CZxCoreSyncCompare::CutsFraction(const CZxVariant& src, const CZxVariant& dst, DBTypes nSrcType,
                                      DBTypes nDstType)
{
    const bool bSrcDate = src.GetType() == DT_DATETIME;
    const bool bDstDate = dst.GetType() == DT_DATETIME;
    return bSrcDate != bDstDate && IsMSSQLAndDB2(nSrcType, nDstType);
}

bool CZxCoreSyncCompare::IsEqual(const CZxVariant& src, const CZxVariant& dst, DBTypes nSrcType, DBTypes nDstType)
{
    // A null equals another null and nothing else, not even an empty text.
    if (src.IsNULL() || dst.IsNULL())
        return src.IsNULL() && dst.IsNULL();
    if (CutsFraction(src, dst, nSrcType, nDstType))
    {
        const CString strSrc = CutFraction(CString(src.GetWString()));
        const CString strDst = CutFraction(CString(dst.GetWString()));
        return strSrc == strDst;
    }
    // One numeric side is enough, so the number 1.5 equals the text "1.50" from a database that
    // delivers it as text.
    if (src.GetType() == DT_NUMBER || dst.GetType() == DT_NUMBER)
    {
        const auto srcNumber = CanonicalNumber(CString(src.GetWString()));
        const auto dstNumber = CanonicalNumber(CString(dst.GetWString()));
        if (srcNumber && dstNumber)
            return *srcNumber == *dstNumber;
        // A number against a text that is none is a difference. When neither side parses, the
        // typed comparison below decides.
        if (srcNumber || dstNumber)
            return false;
    }
    return src.IsEqualValue(dst) != FALSE;
}
