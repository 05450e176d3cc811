#include "CZxLiteralRules.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "COleDateTime.h"
#include "CZxSqlText.h"
#include "values/CZxVariant.h"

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

// One operand of a text's join: a quoted piece or one control character.
struct CTextOperand
{
    std::u16string_view text;
    bool bControl;
    std::size_t nWidth;   // the length the product types it with, in the form's unit
};

bool IsHighSurrogate(char16_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}

bool IsLowSurrogate(char16_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// The bytes UTF-8 takes for the character at nPos; nUnits receives its code units (2 for a
// pair). A lone surrogate is counted as the three bytes a code point of its range takes.
std::size_t Utf8Bytes(std::u16string_view text, std::size_t nPos, std::size_t& nUnits)
{
    const char16_t ch = text[nPos];
    nUnits = IsHighSurrogate(ch) && nPos + 1 < text.size() && IsLowSurrogate(text[nPos + 1]) ? 2 : 1;
    if (nUnits == 2)
        return 4;
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3;
}

// The text's operands into operands: quoted pieces cut at every control character and where a
// piece would take more than the form's longest piece written (apostrophes doubled), never
// inside a pair.
void SplitOperands(std::u16string_view text, const CZxLiteralRules::CTextForm& form,
                   std::vector<CTextOperand>& operands)
{
    operands.clear();
    std::size_t nStart = 0;
    std::size_t nWritten = 0;
    std::size_t nWidth = 0;
    const auto closePiece = [&](std::size_t nEnd) {
        if (nEnd > nStart)
            operands.push_back({text.substr(nStart, nEnd - nStart), false, nWidth});
        nStart = nEnd;
        nWritten = 0;
        nWidth = 0;
    };
    for (std::size_t nPos = 0; nPos < text.size();)
    {
        if (CZxLiteralRules::IsControl(text[nPos]))
        {
            closePiece(nPos);
            operands.push_back({text.substr(nPos, 1), true, form.nCharWidth});
            nStart = ++nPos;
            continue;
        }
        std::size_t nUnits = 1;
        const std::size_t nBytes = Utf8Bytes(text, nPos, nUnits);
        const std::size_t nWrittenBytes = text[nPos] == u'\'' ? 2 : nBytes;
        if (form.nLongestPiece != 0 && nWritten + nWrittenBytes > form.nLongestPiece)
            closePiece(nPos);
        nWritten += nWrittenBytes;
        nWidth += form.bCountBytes ? nBytes : nUnits;
        nPos += nUnits;
    }
    closePiece(text.size());
}

void AppendQuoted(std::u16string& strResult, std::u16string_view text, const CZxLiteralRules::CTextForm& form)
{
    strResult += form.pszOpen;
    // Copied a run at a time, up to and including each apostrophe, which is then doubled.
    for (std::size_t nQuote = text.find(u'\''); nQuote != std::u16string_view::npos; nQuote = text.find(u'\''))
    {
        strResult += text.substr(0, nQuote + 1);
        strResult += u'\'';
        text.remove_prefix(nQuote + 1);
    }
    strResult += text;
    strResult += u'\'';
}

// Writes a text's operands as a join whose nesting stays within a few levels of GROUP_OPERANDS.
class COperandJoin
{
public:
    // widthsBefore is the caller's, kept from text to text.
    COperandJoin(const std::vector<CTextOperand>& operands, const CZxLiteralRules::CTextForm& form,
                 std::vector<std::size_t>& widthsBefore)
        : m_operands(operands), m_form(form), m_widthsBefore(widthsBefore)
    {
        m_widthsBefore.clear();
        m_widthsBefore.push_back(0);
        for (const CTextOperand& operand : operands)
            m_widthsBefore.push_back(m_widthsBefore.back() + operand.nWidth);
    }

    // The operands [nFirst, nEnd): GROUP_OPERANDS of them or fewer in a flat chain, more in as
    // few equal groups as keep each within a power of GROUP_OPERANDS. bWiden: the first one is
    // widened, as the group this one opens must be.
    void Append(std::u16string& strResult, std::size_t nFirst, std::size_t nEnd, bool bWiden) const
    {
        const std::size_t nCount = nEnd - nFirst;
        if (nCount == 1)
        {
            AppendOperand(strResult, m_operands[nFirst], bWiden);
            return;
        }
        bWiden = bWiden || m_widthsBefore[nEnd] - m_widthsBefore[nFirst] > m_form.nLongestJoin;
        std::size_t nGroup = 1;
        while (nGroup * CZxLiteralRules::GROUP_OPERANDS < nCount)
            nGroup *= CZxLiteralRules::GROUP_OPERANDS;
        for (std::size_t nStart = nFirst; nStart < nEnd; nStart += nGroup)
        {
            if (nStart > nFirst)
                strResult += m_form.pszJoin;
            const std::size_t nStop = std::min(nStart + nGroup, nEnd);
            const bool bParenthesized = nStop - nStart > 1;
            if (bParenthesized)
                strResult += u'(';
            Append(strResult, nStart, nStop, bWiden && nStart == nFirst);
            if (bParenthesized)
                strResult += u')';
        }
    }

private:
    void AppendOperand(std::u16string& strResult, const CTextOperand& operand, bool bWiden) const
    {
        if (bWiden)
            strResult += m_form.pszWidenOpen;
        if (operand.bControl)
            AppendCharFunction(strResult, m_form.pszCharFormat, operand.text.front());
        else
            AppendQuoted(strResult, operand.text, m_form);
        if (bWiden)
            strResult += m_form.pszWidenClose;
    }

    const std::vector<CTextOperand>& m_operands;
    const CZxLiteralRules::CTextForm& m_form;
    std::vector<std::size_t>& m_widthsBefore;   // the width of the operands before each one
};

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
    if (nYear < 1 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > COleDateTime::GetDaysInMonth(nYear, nMonth) ||
        nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59 || nSecond < 0 || nSecond > 59)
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

std::u16string_view CZxLiteralRules::TextView(const CZxVariant& value, std::u16string& strScratch)
{
    const int nCharSet = value.GetCharSet();
    const bool bAsciiSuperset = nCharSet == CZxVariant::CHARSET_UTF8 || nCharSet == CZxVariant::CHARSET_UTF8_ALIAS ||
                                nCharSet == CZxVariant::CHARSET_ASCII || nCharSet == CZxVariant::CHARSET_LATIN1;
    int nBytes = 0;
    if (bAsciiSuperset)
    {
        const char* pBytes = value.GetString(nCharSet, &nBytes);
        const std::string_view bytes(pBytes != nullptr ? pBytes : "", static_cast<std::size_t>(nBytes));
        // These charsets write ASCII as ASCII: such a text is only widened, with no conversion.
        if (std::ranges::all_of(bytes, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        {
            strScratch.assign(bytes.begin(), bytes.end());
            return strScratch;
        }
    }
    const char* pText = value.GetString(CZxVariant::CHARSET_UTF16, &nBytes);
    if (pText == nullptr)
        return {};
    return {reinterpret_cast<const char16_t*>(pText), static_cast<std::size_t>(nBytes) / 2};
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
    if (IsApproximateType(strType))
        return strNumber;
    return strNumber.IsEmpty() ? strNumber : ExactNumberText(strNumber, nMaxDigits);
}

bool CZxLiteralRules::IsApproximateType(const CString& strType)
{
    return std::ranges::any_of(std::initializer_list<const char16_t*>{u"FLOAT", u"REAL", u"DOUBLE", u"DOUBLE PRECISION"},
                               [&](const char16_t* pszName) { return IsTypeName(strType.View(), pszName); });
}

bool CZxLiteralRules::AppendNumber(std::u16string& strOut, std::u16string_view text, bool bApproximate,
                                   int nMaxDigits)
{
    // Signs, digits, a point and an exponent need no trimming and no comma read as a point, and
    // without an exponent the exact form is the text itself: most numbers are appended as given.
    const bool bPlain = !text.empty() && std::ranges::all_of(text, [](char16_t ch) {
        return (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'+' || ch == u'.' || ch == u'e' || ch == u'E';
    });
    if (bPlain && (bApproximate || text.find_first_of(u"eE") == std::u16string_view::npos))
    {
        if (!CZxSqlText::IsNumberText(text))
            return false;
        strOut += text;
        return true;
    }
    const CString strNumber = NumberText(CString(text));
    if (strNumber.IsEmpty())
        return false;
    strOut += (bApproximate ? strNumber : ExactNumberText(strNumber, nMaxDigits)).View();
    return true;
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

bool CZxLiteralRules::AppendBoolean(std::u16string& strOut, std::u16string_view text)
{
    // The readers' own 0 and 1 stand as they are.
    if (text == u"0" || text == u"1")
    {
        strOut += text;
        return true;
    }
    const CString strBoolean = BooleanText(CString(text));
    strOut += strBoolean.View();
    return !strBoolean.IsEmpty();
}

CString CZxLiteralRules::HexDigits(const BYTE* pBytes, int nLength)
{
    std::u16string strDigits;
    AppendHexDigits(strDigits, pBytes, nLength);
    return CString(std::move(strDigits));
}

void CZxLiteralRules::AppendHexDigits(std::u16string& strOut, const BYTE* pBytes, int nLength)
{
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    const std::size_t nStart = strOut.size();
    strOut.resize(nStart + static_cast<std::size_t>(nLength) * 2);
    char16_t* pOut = strOut.data() + nStart;
    for (int nPos = 0; nPos < nLength; ++nPos)
    {
        *pOut++ = kDigits[pBytes[nPos] >> 4];
        *pOut++ = kDigits[pBytes[nPos] & 0x0F];
    }
}

bool CZxLiteralRules::IsControl(char16_t ch)
{
    return ch < u' ' && ch != u'\t';
}

CString CZxLiteralRules::FormatText(const CString& strText, const CTextForm& form)
{
    std::u16string strResult;
    strResult.reserve(static_cast<std::size_t>(strText.GetLength()) + 8);
    AppendText(strResult, strText.View(), form);
    return CString(std::move(strResult));
}

void CZxLiteralRules::AppendText(std::u16string& strOut, std::u16string_view text, const CTextForm& form)
{
    // Most values are one piece: no code unit takes more than three bytes written (a pair four
    // for two, an apostrophe two), so they need no measuring.
    if (std::ranges::none_of(text, IsControl) && (form.nLongestPiece == 0 || text.size() * 3 <= form.nLongestPiece))
    {
        AppendQuoted(strOut, text, form);
        return;
    }
    // Kept by each thread from text to text, so that the texts with line breaks of a table's
    // rows cost no allocation each.
    thread_local std::vector<CTextOperand> t_operands;
    thread_local std::vector<std::size_t> t_widthsBefore;
    SplitOperands(text, form, t_operands);
    COperandJoin(t_operands, form, t_widthsBefore).Append(strOut, 0, t_operands.size(), false);
}

void CZxLiteralRules::AppendScalar(std::u16string& strOut, std::u16string_view text, const CColumnForm& form,
                                   int nMaxDigits, bool* pbWarning)
{
    if (form.nKind == DT_NUMBER && AppendNumber(strOut, text, form.bApproximate, nMaxDigits))
        return;
    if (form.nKind == DT_BOOLEAN && AppendBoolean(strOut, text))
        return;
    if ((form.nKind == DT_NUMBER || form.nKind == DT_BOOLEAN) && pbWarning != nullptr)
        *pbWarning = true;
    AppendText(strOut, text, *form.pTextForm);
}
