/*
 * Writes and checks small pieces of SQL text. Names and literals share one routine that doubles
 * the closing character, and UnquoteLiteral undoes this for literals. The number check runs small
 * scanners one after another over a shared position, each moving it past what it accepts.
 */
#include "CZxSqlText.h"

namespace
{
constexpr char16_t APOSTROPHE = u'\'';

// strText with every chQuote doubled, enclosed in chOpen ... chQuote.
CString Enclose(const CString& strText, char16_t chOpen, char16_t chQuote)
{
    // Only the closing character is doubled: between brackets, a]b becomes [a]]b], while an
    // opening bracket inside stays single.
    CString strResult(chOpen);
    for (int nPos = 0; nPos < strText.GetLength(); ++nPos)
    {
        strResult += strText[nPos];
        if (strText[nPos] == chQuote)
            strResult += chQuote;
    }
    strResult += chQuote;
    return strResult;
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Moves nPos over the digits there; how many there were.
int SkipDigits(std::u16string_view text, std::size_t& nPos)
{
    const std::size_t nStart = nPos;
    while (nPos < text.size() && IsDigit(text[nPos]))
        ++nPos;
    return static_cast<int>(nPos - nStart);
}

void SkipSign(std::u16string_view text, std::size_t& nPos)
{
    if (nPos < text.size() && (text[nPos] == u'+' || text[nPos] == u'-'))
        ++nPos;
}

// Moves nPos over one character when it is one of the two; whether it was.
bool SkipOneOf(std::u16string_view text, std::size_t& nPos, char16_t ch1, char16_t ch2)
{
    if (nPos >= text.size() || (text[nPos] != ch1 && text[nPos] != ch2))
        return false;
    ++nPos;
    return true;
}
} // namespace

CString CZxSqlText::QuoteName(const CString& strName, char16_t chOpen, char16_t chClose)
{
    return Enclose(strName, chOpen, chClose);
}

CString CZxSqlText::QuoteLiteral(const CString& strText)
{
    return Enclose(strText, APOSTROPHE, APOSTROPHE);
}

BOOL CZxSqlText::UnquoteLiteral(const CString& strText, CString& strValue)
{
    const int nLast = strText.GetLength() - 1;
    // A lone apostrophe gives nLast 0 and is refused, as it would otherwise count as both ends.
    // Two apostrophes give 1, skip the loop and yield an empty value.
    if (nLast < 1 || strText[0] != APOSTROPHE || strText[nLast] != APOSTROPHE)
        return FALSE;
    CString strInner;
    // For 'it''s' the check steps onto the second apostrophe of the pair, so just one is appended
    // and the value is it's.
    for (int nPos = 1; nPos < nLast; ++nPos)
    {
        // An apostrophe inside must be the first of a pair; a single one ends the literal early.
        if (strText[nPos] == APOSTROPHE && (nPos + 1 >= nLast || strText[++nPos] != APOSTROPHE))
            return FALSE;
        strInner += strText[nPos];
    }
    // Written only on success, so a refused text leaves the caller's value untouched.
    strValue = strInner;
    return TRUE;
}

BOOL CZxSqlText::IsNumberText(const CString& strText)
{
    return IsNumberText(strText.View());
}

// Accepts "-1.5e+3", "5." and ".5", since digits on either side of the point suffice, but refuses
// "." and "1e".
BOOL CZxSqlText::IsNumberText(std::u16string_view text)
{
    std::size_t nPos = 0;
    SkipSign(text, nPos);
    int nDigits = SkipDigits(text, nPos);
    if (SkipOneOf(text, nPos, u'.', u'.'))
        nDigits += SkipDigits(text, nPos);
    if (nDigits == 0)
        return FALSE;
    if (SkipOneOf(text, nPos, u'e', u'E'))
    {
        SkipSign(text, nPos);
        if (SkipDigits(text, nPos) == 0)
            return FALSE;
    }
    // Anything left over, such as the letter in "12a" or a trailing space, makes the text no
    // number.
    return nPos == text.size() ? TRUE : FALSE;
}

CString CZxSqlText::ForeignActionKeyword(ForeignActions nAction)
{
    switch (nAction)
    {
    case FA_RESTRICT:
        return u"RESTRICT";
    case FA_CASCADE:
        return u"CASCADE";
    case FA_SET_NULL:
        return u"SET NULL";
    case FA_SET_DEFAULT:
        return u"SET DEFAULT";
    // Values not listed above also end here.
    default:
        return u"NO ACTION";
    }
}
