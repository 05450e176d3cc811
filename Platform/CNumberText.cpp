/*
 * Reads integers and floating-point numbers from narrow or wide text and writes the shortest text
 * for a number, independent of the locale. The public calls choose the limits and pass on to
 * templates shared by both character widths. Both parsers skip blanks, read a sign, then the
 * number, and report where they stopped through SetEnd. Integers are accumulated by hand so that
 * they can clamp; floating-point text goes to from_chars, after wide text has been narrowed.
 */
#include "CNumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
template <typename TChar>
bool IsBlank(TChar ch)
{
    return ch == ' ' || (ch >= 0x09 && ch <= 0x0D);
}

template <typename TChar>
bool IsDigit(TChar ch)
{
    return ch >= '0' && ch <= '9';
}

template <typename TChar>
std::size_t SkipBlanks(std::basic_string_view<TChar> text)
{
    std::size_t nPos = 0;
    while (nPos < text.size() && IsBlank(text[nPos]))
        ++nPos;
    return nPos;
}

// Consumes an optional sign at nPos; true for "-".
template <typename TChar>
bool ReadSign(std::basic_string_view<TChar> text, std::size_t& nPos)
{
    // The position moves past the sign even when no digit follows; SetEnd then still reports 0.
    if (nPos < text.size() && (text[nPos] == '+' || text[nPos] == '-'))
        return text[nPos++] == '-';
    return false;
}

// The runtime's end pointer: past the last character read, or the start when nothing was read.
void SetEnd(std::size_t* pnEnd, bool bRead, std::size_t nPos)
{
    if (pnEnd != nullptr)
        *pnEnd = bRead ? nPos : 0;
}

// The magnitude saturates at the limit of its sign, which clamps the result without overflow.
template <typename TChar>
std::int64_t ParseInteger(std::basic_string_view<TChar> text, std::int64_t nMin, std::int64_t nMax,
                          std::size_t* pnEnd)
{
    std::size_t nPos = SkipBlanks(text);
    const bool bNegative = ReadSign(text, nPos);
    // Negating in unsigned arithmetic gives 2^63 for INT64_MIN, which a signed negation could not
    // hold.
    const std::uint64_t nLimit = bNegative ? 0 - static_cast<std::uint64_t>(nMin)
                                           : static_cast<std::uint64_t>(nMax);
    const std::size_t nFirstDigit = nPos;
    std::uint64_t nMagnitude = 0;
    for (; nPos < text.size() && IsDigit(text[nPos]); ++nPos)
    {
        const unsigned nDigit = static_cast<unsigned>(text[nPos] - '0');
        // Testing before multiplying avoids wrap-around. With the limit 2147483647 and a magnitude
        // of 214748364, digit 8 compares with 2147483639 / 10 = 214748363 and clamps, while digit
        // 7 compares with 214748364 and fits. A clamped magnitude stays at the limit while the
        // remaining digits are consumed.
        nMagnitude = nMagnitude > (nLimit - nDigit) / 10 ? nLimit : nMagnitude * 10 + nDigit;
    }
    SetEnd(pnEnd, nPos != nFirstDigit, nPos);
    return bNegative ? static_cast<std::int64_t>(0 - nMagnitude) : static_cast<std::int64_t>(nMagnitude);
}

// from_chars reads ASCII only; narrow text is passed through, wide text is copied as far as a
// number can reach.
std::string_view AsciiView(std::string_view text, std::string&)
{
    return text;
}

bool CanBeInNumber(char16_t ch)
{
    // Letters cover exponents, inf and nan; the brackets and underscore cover nan(...). Stopping
    // at other characters means that narrowing loses nothing.
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
           ch == u'.' || ch == u'+' || ch == u'-' || ch == u'(' || ch == u')' || ch == u'_';
}

std::string_view AsciiView(std::u16string_view text, std::string& strBuffer)
{
    std::size_t nLength = 0;
    while (nLength < text.size() && CanBeInNumber(text[nLength]))
        ++nLength;
    // The copy holds one char per char16_t, so lengths measured in it also hold for the original
    // text. The returned view points into strBuffer, which the caller must keep alive.
    strBuffer.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nLength));
    return strBuffer;
}

// from_chars leaves an out-of-range value unset. It overflowed when its first significant digit
// stands at a non-negative power of ten, otherwise it underflowed.
bool IsOverflow(std::string_view number)
{
    // Stops the exponent growing after about thirteen digits, so that a very long one cannot
    // overflow.
    constexpr long long nExponentCap = 1'000'000'000'000LL;
    long long nDigitsBeforePoint = 0;
    long long nLeadingZeros = 0;
    bool bPoint = false;
    bool bSignificant = false;
    std::size_t nPos = 0;
    for (; nPos < number.size() && number[nPos] != 'e' && number[nPos] != 'E'; ++nPos)
    {
        if (number[nPos] == '.')
        {
            bPoint = true;
            continue;
        }
        bSignificant = bSignificant || number[nPos] != '0';
        nLeadingZeros += bSignificant ? 0 : 1;
        nDigitsBeforePoint += bPoint ? 0 : 1;
    }
    long long nExponent = 0;
    const bool bNegativeExponent = nPos + 1 < number.size() && number[nPos + 1] == '-';
    for (++nPos; nPos < number.size(); ++nPos)
    {
        if (IsDigit(number[nPos]) && nExponent < nExponentCap)
            nExponent = nExponent * 10 + (number[nPos] - '0');
    }
    // The power of ten of the first significant digit: 0.001 has one digit before the point and
    // three leading zeros, giving -3. Thus 1e400 yields 0 + 400 and overflowed, while 1e-400
    // yields -400 and underflowed.
    const long long nScale = nDigitsBeforePoint - nLeadingZeros - 1;
    return nScale + (bNegativeExponent ? -nExponent : nExponent) >= 0;
}

template <typename TChar>
double ParseDouble(std::basic_string_view<TChar> text, std::size_t* pnEnd)
{
    std::size_t nPos = SkipBlanks(text);
    const bool bNegative = ReadSign(text, nPos);
    std::string strBuffer;
    const std::string_view ascii = AsciiView(text.substr(nPos), strBuffer);
    double dValue = 0.0;
    // A second sign is not a number; from_chars alone would take "+-5" as -5.
    const bool bSecondSign = !ascii.empty() && (ascii.front() == '+' || ascii.front() == '-');
    const std::from_chars_result result = bSecondSign
        ? std::from_chars_result{ascii.data(), std::errc::invalid_argument}
        : std::from_chars(ascii.data(), ascii.data() + ascii.size(), dValue);
    const bool bRead = result.ec != std::errc::invalid_argument;
    const std::size_t nLength = static_cast<std::size_t>(result.ptr - ascii.data());
    if (result.ec == std::errc::result_out_of_range)
        dValue = IsOverflow(ascii.substr(0, nLength)) ? HUGE_VAL : 0.0;
    SetEnd(pnEnd, bRead, nPos + nLength);
    // The sign was taken off before from_chars ran, so it is put back here; "-0" gives negative
    // zero, while a lone "-" gives plain 0.
    return bNegative && bRead ? -dValue : dValue;
}

template <typename TFloat>
std::size_t WriteShortestText(TFloat value, char (&szText)[CNumberText::SHORTEST_TEXT_SIZE])
{
    if (std::isnan(value))
    {
        // Every NaN gives the same text, without the sign or payload marks to_chars may add. No
        // terminator is written; FormatShortest relies on the length.
        std::memcpy(szText, "nan", 3);
        return 3;
    }
    return static_cast<std::size_t>(std::to_chars(szText, szText + sizeof(szText), value).ptr - szText);
}

template <typename TFloat>
CString FormatShortest(TFloat value)
{
    char szText[CNumberText::SHORTEST_TEXT_SIZE];
    const std::size_t nLength = WriteShortestText(value, szText);
    return CString(std::u16string(szText, szText + nLength));
}
} // namespace

std::size_t CNumberText::WriteShortest(double dValue, char (&szText)[SHORTEST_TEXT_SIZE])
{
    return WriteShortestText(dValue, szText);
}

int CNumberText::ToInt(std::u16string_view text)
{
    // The value is already clamped to the int range, so the cast loses nothing.
    return static_cast<int>(ParseInteger(text, INT_MIN, INT_MAX, nullptr));
}

int CNumberText::ToInt(std::string_view text)
{
    return static_cast<int>(ParseInteger(text, INT_MIN, INT_MAX, nullptr));
}

std::int64_t CNumberText::ToInt64(std::u16string_view text, std::size_t* pnEnd)
{
    return ParseInteger(text, INT64_MIN, INT64_MAX, pnEnd);
}

std::int64_t CNumberText::ToInt64(std::string_view text, std::size_t* pnEnd)
{
    return ParseInteger(text, INT64_MIN, INT64_MAX, pnEnd);
}

double CNumberText::ToDouble(std::u16string_view text, std::size_t* pnEnd)
{
    return ParseDouble(text, pnEnd);
}

double CNumberText::ToDouble(std::string_view text, std::size_t* pnEnd)
{
    return ParseDouble(text, pnEnd);
}

CString CNumberText::FromDouble(double dValue)
{
    return FormatShortest(dValue);
}

CString CNumberText::FromFloat(float fValue)
{
    // The value stays a float: 0.1f gives "0.1", where widening it to double first would give
    // 0.10000000149011612.
    return FormatShortest(fValue);
}

int CNumberText::HexDigitValue(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    return -1;
}
