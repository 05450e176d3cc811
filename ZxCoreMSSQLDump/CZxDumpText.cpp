/*
 * Helpers without state that read constants out of catalog text and escape text for a script. The
 * readers work by position: the number check moves one index through sign, digits, point and
 * exponent, and the parenthesis stripper asks a scan that knows quotes where the opening one
 * closes. A text passed by reference is written only once a step has succeeded.
 */
#include "CZxDumpText.h"

namespace
{
bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Skips digits from nPos; returns how many there were.
int SkipDigits(const CString& strText, int& nPos)
{
    const int nStart = nPos;
    while (nPos < strText.GetLength() && IsDigit(strText[nPos]))
        ++nPos;
    return nPos - nStart;
}

void SkipSign(const CString& strText, int& nPos)
{
    if (nPos < strText.GetLength() && (strText[nPos] == u'+' || strText[nPos] == u'-'))
        ++nPos;
}
} // namespace

// The digits on both sides of the point are counted together, so "1." and ".5" pass and "." fails.
// Blanks are not skipped: " 1" finds no digit, and "1 " fails the final test that the whole text
// was used.
BOOL CZxDumpText::IsNumberText(const CString& strText)
{
    int nPos = 0;
    SkipSign(strText, nPos);
    int nDigits = SkipDigits(strText, nPos);
    if (nPos < strText.GetLength() && strText[nPos] == u'.')
    {
        ++nPos;
        nDigits += SkipDigits(strText, nPos);
    }
    if (nDigits == 0)
        return FALSE;
    if (nPos < strText.GetLength() && (strText[nPos] == u'e' || strText[nPos] == u'E'))
    {
        ++nPos;
        SkipSign(strText, nPos);
        // An exponent needs a digit of its own, so "1e" and "1e+" are no numbers.
        if (SkipDigits(strText, nPos) == 0)
            return FALSE;
    }
    return nPos == strText.GetLength();
}

BOOL CZxDumpText::StripEnclosingParentheses(CString& strText)
{
    BOOL bStripped = FALSE;
    for (;;)
    {
        // Trimming works on a copy, so a text without an enclosing pair keeps its blanks. "((1))"
        // becomes "(1)", then "1", and the third round returns TRUE.
        CString strTrimmed(strText);
        strTrimmed.Trim();
        const int nLast = strTrimmed.GetLength() - 1;
        if (nLast < 1 || strTrimmed[0] != u'(' || FindClosingParenthesis(strTrimmed, 0) != nLast)
            return bStripped;
        strText = strTrimmed.Mid(1, nLast - 1);
        bStripped = TRUE;
    }
}

BOOL CZxDumpText::ParseQuotedLiteral(const CString& strText, CString& strValue)
{
    CString strLiteral(strText);
    strLiteral.Trim();
    if (strLiteral.GetLength() > 0 && (strLiteral[0] == u'N' || strLiteral[0] == u'n'))
        strLiteral = strLiteral.Mid(1);
    const int nLast = strLiteral.GetLength() - 1;
    if (nLast < 1 || strLiteral[0] != u'\'' || strLiteral[nLast] != u'\'')
        return FALSE;
    CString strInner;
    for (int nPos = 1; nPos < nLast; ++nPos)
    {
        if (strLiteral[nPos] == u'\'')
        {
            // The last apostrophe can only be the closing one, so a pair must end before it:
            // 'it''s' gives it's, while 'a'' is refused.
            if (nPos + 1 >= nLast || strLiteral[nPos + 1] != u'\'')
                return FALSE;
            ++nPos;
        }
        strInner += strLiteral[nPos];
    }
    strValue = strInner;
    return TRUE;
}

CString CZxDumpText::Enclose(const CString& strText, char16_t chOpen, char16_t chQuote)
{
    CString strResult(chOpen);
    for (int nPos = 0; nPos < strText.GetLength(); ++nPos)
    {
        // Only the closing character is doubled, as the opening one cannot end the name: a]b
        // between brackets becomes [a]]b].
        strResult += strText[nPos];
        if (strText[nPos] == chQuote)
            strResult += chQuote;
    }
    strResult += chQuote;
    return strResult;
}

CString CZxDumpText::ForComment(const CString& strText)
{
    CString strResult(strText);
    strResult.Replace(u"\r", u"\\r");
    strResult.Replace(u"\n", u"\\n");
    return strResult;
}

CString CZxDumpText::HexDigits(const BYTE* pBytes, int nLength)
{
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    CString strResult;
    for (int nPos = 0; nPos < nLength; ++nPos)
    {
        strResult += kDigits[pBytes[nPos] >> 4];
        strResult += kDigits[pBytes[nPos] & 0x0F];
    }
    return strResult;
}

// A doubled apostrophe inside a literal flips bQuoted twice and so leaves it unchanged, which
// makes pairs need no case of their own.
int CZxDumpText::FindClosingParenthesis(const CString& strText, int nOpen)
{
    int nDepth = 0;
    bool bQuoted = false;
    for (int nPos = nOpen; nPos < strText.GetLength(); ++nPos)
    {
        const char16_t ch = strText[nPos];
        if (ch == u'\'')
            bQuoted = !bQuoted;
        else if (!bQuoted && ch == u'(')
            ++nDepth;
        else if (!bQuoted && ch == u')' && --nDepth == 0)
            return nPos;
    }
    return -1;
}
