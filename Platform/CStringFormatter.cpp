/*
 * Expands a printf-style format into UTF-16 text, checking each argument's kind against its
 * specifier. AppendTo copies literal text, has ParseSpec turn each specifier into a CSpec, and
 * passes that to Convert, which takes the next argument and pads the result into m_strOut. With
 * m_pDescription set, the same parser runs without arguments and Describe records what the format
 * would consume. Arguments are taken strictly in order through one shared counter. Errors throw
 * before the caller's string is touched.
 */
#include "CStringFormatter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <unicode/utf16.h>

#include "CCodePage.h"
#include "CPlatformException.h"
#include "CString.h"

namespace
{
// Everything that may stand between "%" and the conversion letter.
constexpr std::u16string_view s_strSpecChars = u"-+ #0123456789.*hlIzL";
// The conversions that take an argument.
constexpr std::u16string_view s_strConversions = u"diuxXofFeEgGsScp";

bool IsInteger(const CFormatArg& arg)
{
    return arg.GetKind() == CFormatArg::Kind::Signed || arg.GetKind() == CFormatArg::Kind::Unsigned;
}

void AppendAscii(std::u16string& strOut, std::string_view str)
{
    // Widens each char to one UTF-16 unit, which is right only for ASCII. Digits, signs and
    // prefixes qualify; other text must go through CCodePage.
    strOut.append(str.begin(), str.end());
}
}

CStringFormatter::CStringFormatter(const CFormatArg* pArgs, std::size_t nArgs) : m_pArgs(pArgs), m_nArgs(nArgs)
{
}

void CStringFormatter::AppendTo(std::u16string& strOut, std::u16string_view strFormat)
{
    // Output and argument counter start afresh, so one formatter can run several formats over the
    // same arguments.
    m_strOut.clear();
    m_nNextArg = 0;
    std::size_t nPos = 0;
    while (nPos < strFormat.size())
    {
        const std::size_t nPercent = strFormat.find(u'%', nPos);
        // Without a further percent sign the count becomes very large and substr cuts it to the
        // rest of the format.
        m_strOut.append(strFormat.substr(nPos, nPercent - nPos));
        if (nPercent == std::u16string_view::npos)
            break;
        CSpec spec;
        nPos = ParseSpec(strFormat, nPercent, spec);
        if (m_pDescription == nullptr)
            Convert(spec);
        else
            Describe(spec);
    }
    // The output grows apart from strOut, so an argument may view strOut itself.
    strOut += m_strOut;
}

// Lists what a format consumes, in order, each entry followed by a space: "%-5d of %*.2I64x" gives
// "d * I64x ". Flags and fixed widths are left out because they take no argument. The null array
// is never read, since this mode does not call NextArg.
std::u16string CStringFormatter::DescribeArguments(std::u16string_view strFormat)
{
    std::u16string strDescription;
    std::u16string strUnused;
    CStringFormatter formatter(nullptr, 0);
    formatter.m_pDescription = &strDescription;
    formatter.AppendTo(strUnused, strFormat);
    return strDescription;
}

void CStringFormatter::Describe(const CSpec& spec)
{
    // A percent sign prints itself and takes no argument, so it has no entry.
    if (spec.chConversion == u'%')
        return;
    if (s_strConversions.find(spec.chConversion) == std::u16string_view::npos)
        Throw(spec, u"is unknown");
    *m_pDescription += spec.strSize;
    *m_pDescription += spec.chConversion;
    *m_pDescription += u' ';
}

std::size_t CStringFormatter::ParseSpec(std::u16string_view strFormat, std::size_t nPercent, CSpec& spec)
{
    // The conversion is the first character that cannot belong to flags, numbers or size. A space
    // can, so "100% done" holds the specifier "% d" and wants an integer; a literal percent sign
    // must be doubled.
    const std::size_t nEnd = strFormat.find_first_not_of(s_strSpecChars, nPercent + 1);
    if (nEnd == std::u16string_view::npos)
    {
        spec.strText = strFormat.substr(nPercent);
        Throw(spec, u"is incomplete");
    }
    // Stored before the parts are parsed, because the errors they raise quote this text.
    spec.strText = strFormat.substr(nPercent, nEnd + 1 - nPercent);
    spec.chConversion = strFormat[nEnd];

    // For "%-08.3lld" the body is "-08.3ll": flags "-" and "0", width 8, precision 3, size "ll".
    // Each step returns the position where the next one begins.
    const std::u16string_view strBody = strFormat.substr(nPercent + 1, nEnd - nPercent - 1);
    std::size_t nPos = ParseFlags(strBody, 0, spec);
    nPos = ParseNumber(strBody, nPos, spec, spec.nWidth);
    if (spec.nWidth < 0)
    {
        // A negative width from "*" means left alignment, as in printf.
        spec.bLeft = true;
        spec.nWidth = -spec.nWidth;
    }
    if (nPos < strBody.size() && strBody[nPos] == u'.')
    {
        // A point without digits gives precision 0, since ParseNumber then returns 0.
        nPos = ParseNumber(strBody, nPos + 1, spec, spec.nPrecision);
        // A negative precision taken from "*" counts as not given, which the conversions recognise
        // by a value below zero.
        spec.nPrecision = std::max(spec.nPrecision, -1);
    }
    nPos = ParseSize(strBody, nPos, spec);
    // Anything left over stands in the wrong place. In "%5-d" the width ends at "-", which is
    // neither a point nor a size, so the specifier is refused.
    if (nPos != strBody.size())
        Throw(spec, u"is unknown");
    return nEnd + 1;
}

// Flags may come in any order and may repeat. A leading zero is consumed here, so "%05d" means
// zero padding with width 5.
std::size_t CStringFormatter::ParseFlags(std::u16string_view strBody, std::size_t nPos, CSpec& spec) const
{
    for (; nPos < strBody.size(); ++nPos)
    {
        switch (strBody[nPos])
        {
        case u'-': spec.bLeft = true; break;
        case u'+': spec.bPlus = true; break;
        case u' ': spec.bSpace = true; break;
        case u'#': spec.bAlternate = true; break;
        case u'0': spec.bZero = true; break;
        default: return nPos;
        }
    }
    return nPos;
}

// Reads digits or takes the value of "*" from the arguments. With neither present it yields 0 and
// leaves the position alone.
std::size_t CStringFormatter::ParseNumber(std::u16string_view strBody, std::size_t nPos, const CSpec& spec, int& nValue)
{
    if (nPos < strBody.size() && strBody[nPos] == u'*')
    {
        // There are no arguments to read while describing, so "*" is recorded as an entry of its
        // own and 0 is used as its value.
        if (m_pDescription != nullptr)
        {
            *m_pDescription += u"* ";
            nValue = 0;
            return nPos + 1;
        }
        // This runs during parsing, before Convert, so in "%*d" the width is taken first and the
        // number after it.
        const CFormatArg& arg = NextArg(spec);
        if (!IsInteger(arg))
            Throw(spec, u"expects an integer argument for \"*\"");
        // Each kind is compared in its own type, because a large unsigned value read as signed
        // could look negative and slip under the limit. The test also comes before the cast to
        // int, which would cut a 64-bit value.
        const bool bInRange = arg.GetKind() == CFormatArg::Kind::Signed
            ? arg.GetSigned() >= -nMaxWidth && arg.GetSigned() <= nMaxWidth
            : arg.GetUnsigned() <= static_cast<std::uint64_t>(nMaxWidth);
        if (!bInRange)
            Throw(spec, u"has a width or precision out of range");
        nValue = static_cast<int>(arg.GetSigned());
        return nPos + 1;
    }
    std::int64_t nNumber = 0;
    for (; nPos < strBody.size() && strBody[nPos] >= u'0' && strBody[nPos] <= u'9'; ++nPos)
    {
        nNumber = nNumber * 10 + (strBody[nPos] - u'0');
        // Checked after every digit, so a long run of digits is refused before nNumber can
        // overflow.
        if (nNumber > nMaxWidth)
            Throw(spec, u"has a width or precision out of range");
    }
    nValue = static_cast<int>(nNumber);
    return nPos;
}

std::size_t CStringFormatter::ParseSize(std::u16string_view strBody, std::size_t nPos, CSpec& spec) const
{
    // Longer prefixes first. Only h and hh narrow: l, I32 and the rest keep the argument's own
    // width, since a 64-bit value cut to 32 bits would print wrong data.
    static constexpr struct
    {
        std::u16string_view strPrefix;
        Size size;
    } s_prefixes[] = {
        {u"hh", Size::Char}, {u"h", Size::Short}, {u"ll", Size::Default}, {u"l", Size::Default},
        {u"I64", Size::Default}, {u"I32", Size::Default}, {u"z", Size::Default}, {u"L", Size::Default},
    };
    const std::u16string_view strRest = strBody.substr(nPos);
    for (const auto& prefix : s_prefixes)
    {
        // Taking "h" first from "hh" would leave a second "h" behind, and ParseSpec would reject
        // the specifier. If no prefix matches, the position stays put.
        if (strRest.starts_with(prefix.strPrefix))
        {
            spec.size = prefix.size;
            spec.strSize = prefix.strPrefix;
            return nPos + prefix.strPrefix.size();
        }
    }
    return nPos;
}

const CFormatArg& CStringFormatter::NextArg(const CSpec& spec)
{
    // Values for "*" and for conversions share this counter, so each "*" adds one to the arguments
    // a format needs. Arguments left over at the end are ignored.
    if (m_nNextArg >= m_nArgs)
        Throw(spec, u"has no argument");
    return m_pArgs[m_nNextArg++];
}

void CStringFormatter::Convert(const CSpec& spec)
{
    switch (spec.chConversion)
    {
    case u'%':
        // Width and flags have no effect here: "%5%" prints a single percent sign.
        m_strOut += u'%';
        break;
    case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
        AppendInteger(spec, NextArg(spec));
        break;
    case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
        AppendDouble(spec, NextArg(spec));
        break;
    case u's': case u'S':
        AppendText(spec, NextArg(spec));
        break;
    case u'c':
        AppendChar(spec, NextArg(spec));
        break;
    case u'p':
        AppendPointer(spec, NextArg(spec));
        break;
    default:
        Throw(spec, u"is unknown");
    }
}

void CStringFormatter::AppendInteger(const CSpec& spec, const CFormatArg& arg)
{
    if (!IsInteger(arg))
        Throw(spec, u"expects an integer argument");
    const int nBits = spec.size == Size::Char ? 8 : spec.size == Size::Short ? 16 : arg.GetByteWidth() * 8;
    // Shifting a 64-bit value by 64 is undefined, so the full mask is written out separately.
    const std::uint64_t nMask = nBits >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << nBits) - 1;
    // Two's complement bits at the argument's width; the conversion decides how to read them.
    const std::uint64_t nValue = arg.GetUnsigned() & nMask;
    const char chConversion = static_cast<char>(spec.chConversion);
    const bool bSigned = chConversion == 'd' || chConversion == 'i';
    // The top bit at the chosen width is the sign. With "%hd", 40000 is 0x9C40, bit 15 is set, and
    // the magnitude is 65536 - 40000, printed as -25536. With "%hu" the same bits print 40000.
    const bool bNegative = bSigned && (nValue >> (nBits - 1)) != 0;
    // Negating in unsigned arithmetic also covers the lowest value, which has no positive
    // counterpart: at 8 bits 0x80 gives 128.
    const std::uint64_t nMagnitude = bNegative ? (0 - nValue) & nMask : nValue;

    const int nBase = chConversion == 'o' ? 8 : (chConversion == 'x' || chConversion == 'X') ? 16 : 10;
    // The longest case, 64 bits in octal, needs 22 digits, so to_chars always has room.
    char szDigits[24];
    const std::to_chars_result result = std::to_chars(szDigits, szDigits + sizeof szDigits, nMagnitude, nBase);
    std::string strDigits(szDigits, result.ptr);
    if (chConversion == 'X')
        std::transform(strDigits.begin(), strDigits.end(), strDigits.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });
    // As in C, zero with an explicit precision of 0 prints no digits.
    if (spec.nPrecision == 0 && nMagnitude == 0)
        strDigits.clear();
    // The size is cast to int so that a precision of -1 compares as negative and not as a huge
    // unsigned number.
    if (spec.nPrecision > static_cast<int>(strDigits.size()))
        strDigits.insert(0, spec.nPrecision - strDigits.size(), '0');

    std::string_view strPrefix;
    if (bNegative)
        strPrefix = "-";
    else if (bSigned && spec.bPlus)
        strPrefix = "+";
    else if (bSigned && spec.bSpace)
        strPrefix = " ";
    // Must follow the precision steps. "%#.3o" of 8 is already "010" and gets no second zero,
    // while "%#.0o" of 0 was emptied above and gets its one zero back here.
    if (spec.bAlternate && nBase == 8 && !strDigits.starts_with('0'))
        strDigits.insert(0, 1, '0');
    // Hexadecimal is never read as signed, so no sign is overwritten. Zero gets no prefix.
    if (spec.bAlternate && nBase == 16 && nMagnitude != 0)
        strPrefix = chConversion == 'X' ? "0X" : "0x";
    // A given precision switches off the zero flag: "%05.3d" of 7 is "007" behind two spaces.
    AppendPadded(spec, strPrefix, strDigits, spec.bZero && spec.nPrecision < 0);
}

void CStringFormatter::AppendDouble(const CSpec& spec, const CFormatArg& arg)
{
    if (arg.GetKind() != CFormatArg::Kind::Double)
        Throw(spec, u"expects a floating-point argument");
    const double dValue = arg.GetDouble();
    const char chStyle = static_cast<char>(std::tolower(static_cast<char>(spec.chConversion)));
    // Six digits is the C default when no precision is given.
    const int nPrecision = spec.nPrecision < 0 ? 6 : spec.nPrecision;
    const bool bFinite = std::isfinite(dValue);

    std::string strDigits;
    // Infinity and NaN have no digits to round, so they skip precision and the forced decimal
    // point.
    if (!bFinite)
        strDigits = FloatDigits(dValue, 0, 0);
    else if (chStyle == 'g')
        strDigits = GeneralDigits(dValue, nPrecision, spec.bAlternate);
    else
    {
        strDigits = FloatDigits(dValue, chStyle, nPrecision);
        if (spec.bAlternate)
            ForceDecimalPoint(strDigits);
    }
    // The two differ only for an upper-case conversion, which raises the exponent letter as well
    // as INF and NAN.
    if (spec.chConversion != static_cast<char16_t>(chStyle))
        std::transform(strDigits.begin(), strDigits.end(), strDigits.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });

    std::string_view strPrefix;
    // The sign is split off so that zero padding goes behind it: "%06.1f" of -2.5 gives "-002.5".
    // Testing the text instead of the value also keeps the sign of negative zero.
    if (strDigits.starts_with('-'))
    {
        strPrefix = "-";
        strDigits.erase(0, 1);
    }
    else if (spec.bPlus)
        strPrefix = "+";
    else if (spec.bSpace)
        strPrefix = " ";
    // printf never pads inf or nan with zeros.
    AppendPadded(spec, strPrefix, strDigits, spec.bZero && bFinite);
}

void CStringFormatter::AppendText(const CSpec& spec, const CFormatArg& arg)
{
    // Declared at this level because strText may view it until the padding at the end.
    std::u16string strConverted;
    std::u16string_view strText;
    if (arg.IsNull())
        strText = u"(null)";
    else if (arg.GetKind() == CFormatArg::Kind::Text)
        strText = arg.GetText();
    else if (arg.GetKind() == CFormatArg::Kind::Utf8Text)
    {
        strConverted = CCodePage::Utf8ToUtf16(arg.GetUtf8Text());
        strText = strConverted;
    }
    else
        Throw(spec, u"expects a text argument");

    // Precision counts UTF-16 units after conversion, not UTF-8 bytes. Being below the size, it
    // also makes the read of strText[nKeep] valid. With precision 3, "ab" followed by a surrogate
    // pair is cut to "ab".
    if (spec.nPrecision >= 0 && static_cast<std::size_t>(spec.nPrecision) < strText.size())
    {
        std::size_t nKeep = spec.nPrecision;
        // Never keep half of a surrogate pair.
        if (nKeep > 0 && U16_IS_LEAD(strText[nKeep - 1]) && U16_IS_TRAIL(strText[nKeep]))
            --nKeep;
        strText = strText.substr(0, nKeep);
    }
    AppendPadded(spec, strText);
}

void CStringFormatter::AppendChar(const CSpec& spec, const CFormatArg& arg)
{
    if (!IsInteger(arg))
        Throw(spec, u"expects a character argument");
    // Each kind is compared in its own type. Zero is accepted and writes a NUL unit, while a
    // character above 0xFFFF needs two units and must be passed as text.
    const bool bInRange = arg.GetKind() == CFormatArg::Kind::Signed
        ? arg.GetSigned() >= 0 && arg.GetSigned() <= 0xFFFF
        : arg.GetUnsigned() <= 0xFFFF;
    if (!bInRange)
        Throw(spec, u"expects one UTF-16 code unit (0 to 0xFFFF)");
    const char16_t ch = static_cast<char16_t>(arg.GetUnsigned());
    AppendPadded(spec, std::u16string_view(&ch, 1));
}

void CStringFormatter::AppendPointer(const CSpec& spec, const CFormatArg& arg)
{
    if (arg.GetKind() != CFormatArg::Kind::Pointer)
        Throw(spec, u"expects a pointer argument");
    // As the MSVC runtime prints it: upper-case hex, zero-padded to the pointer's width.
    char szDigits[2 * sizeof(void*) + 1];
    const std::to_chars_result result = std::to_chars(szDigits, szDigits + sizeof szDigits,
                                                      reinterpret_cast<std::uintptr_t>(arg.GetPointer()), 16);
    std::string strDigits(szDigits, result.ptr);
    std::transform(strDigits.begin(), strDigits.end(), strDigits.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });
    // With 8-byte pointers, 0x1A2B prints as 0000000000001A2B. A larger width then adds spaces,
    // not zeros.
    strDigits.insert(0, 2 * sizeof(void*) - strDigits.size(), '0');
    AppendPadded(spec, "", strDigits, false);
}

// Fill goes in one of three places: spaces in front, zeros between prefix and body, or spaces
// behind. Zeros come after the prefix so that a sign or "0x" stays in front, and left alignment
// overrides zero padding.
void CStringFormatter::AppendPadded(const CSpec& spec, std::string_view strPrefix, std::string_view strBody, bool bZeroPad)
{
    const std::size_t nLength = strPrefix.size() + strBody.size();
    // ParseSpec has already made the width non-negative, so the cast cannot produce a huge value.
    // Text longer than the width is never cut.
    const std::size_t nFill = static_cast<std::size_t>(spec.nWidth) > nLength ? spec.nWidth - nLength : 0;
    if (!spec.bLeft && !bZeroPad)
        m_strOut.append(nFill, u' ');
    AppendAscii(m_strOut, strPrefix);
    if (!spec.bLeft && bZeroPad)
        m_strOut.append(nFill, u'0');
    AppendAscii(m_strOut, strBody);
    if (spec.bLeft)
        m_strOut.append(nFill, u' ');
}

// For text and characters the zero flag has no effect; the fill is spaces.
void CStringFormatter::AppendPadded(const CSpec& spec, std::u16string_view strBody)
{
    const std::size_t nFill = static_cast<std::size_t>(spec.nWidth) > strBody.size() ? spec.nWidth - strBody.size() : 0;
    if (!spec.bLeft)
        m_strOut.append(nFill, u' ');
    m_strOut.append(strBody);
    if (spec.bLeft)
        m_strOut.append(nFill, u' ');
}

// chStyle 'f' fixed, 'e' scientific, 0 the plain form (used for inf and nan).
std::string CStringFormatter::FloatDigits(double dValue, char chStyle, int nPrecision)
{
    // Room for the 309 integer digits of the largest double, sign, point and exponent.
    std::string strBuffer(static_cast<std::size_t>(nPrecision) + 330, '\0');
    char* pFirst = strBuffer.data();
    char* pLast = pFirst + strBuffer.size();
    // std::to_chars ignores the locale, so the decimal point is always ".".
    const std::to_chars_result result = chStyle == 0
        ? std::to_chars(pFirst, pLast, dValue)
        : std::to_chars(pFirst, pLast, dValue, chStyle == 'e' ? std::chars_format::scientific : std::chars_format::fixed, nPrecision);
    if (result.ec != std::errc())
        throw CPlatformException(EOVERFLOW, CString(u"A number is too long to format"));
    // Drops the unused space; to_chars writes no terminator of its own.
    strBuffer.resize(result.ptr - pFirst);
    return strBuffer;
}

// %g as C defines it: with P significant digits and X the decimal exponent, fixed notation
// when P > X >= -4, otherwise scientific; trailing zeros go unless "#" keeps them.
std::string CStringFormatter::GeneralDigits(double dValue, int nPrecision, bool bAlternate)
{
    const int nSignificant = std::max(nPrecision, 1);
    // The scientific form comes first because the exponent must be taken after rounding: 999999.7
    // with six digits rounds to 1.00000e+06, so X is 6 and the result is "1e+06".
    std::string strDigits = FloatDigits(dValue, 'e', nSignificant - 1);
    const std::size_t nExponent = strDigits.find('e');
    const char* pExponent = strDigits.data() + nExponent + 1;
    // from_chars accepts a minus sign but no plus sign.
    if (*pExponent == '+')
        ++pExponent;
    int nExponentValue = 0;
    std::from_chars(pExponent, strDigits.data() + strDigits.size(), nExponentValue);
    // For 1234.5 with P = 6, X is 3, so two decimals give "1234.50", later shortened to "1234.5".
    // P > X keeps the number of decimals from going below zero.
    if (nSignificant > nExponentValue && nExponentValue >= -4)
        strDigits = FloatDigits(dValue, 'f', nSignificant - 1 - nExponentValue);

    if (bAlternate)
    {
        ForceDecimalPoint(strDigits);
        return strDigits;
    }
    const std::size_t nMantissaEnd = std::min(strDigits.find('e'), strDigits.size());
    // Only zeros after a decimal point may go; without this test "100" would shrink to "1".
    if (strDigits.find('.') < nMantissaEnd)
    {
        std::size_t nKeep = strDigits.find_last_not_of('0', nMantissaEnd - 1);
        // If only zeros followed the point, the point goes too: "1.00000e+06" becomes "1e+06",
        // with the exponent untouched.
        if (strDigits[nKeep] == '.')
            --nKeep;
        strDigits.erase(nKeep + 1, nMantissaEnd - nKeep - 1);
    }
    return strDigits;
}

void CStringFormatter::ForceDecimalPoint(std::string& strDigits)
{
    // The point belongs before an exponent, so "5e+00" becomes "5.e+00"; without one it goes at
    // the end.
    if (strDigits.find('.') == std::string::npos)
        strDigits.insert(std::min(strDigits.find('e'), strDigits.size()), 1, '.');
}

// Quotes the specifier as written, for example: Format specifier "%5-d" is unknown. It never
// returns, so the callers go on without a check.
void CStringFormatter::Throw(const CSpec& spec, std::u16string_view strProblem)
{
    std::u16string strMessage = u"Format specifier \"";
    strMessage += spec.strText;
    strMessage += u"\" ";
    strMessage += strProblem;
    throw CPlatformException(EINVAL, CString(std::move(strMessage)));
}
