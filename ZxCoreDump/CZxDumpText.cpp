/*
 * Strips catalog defaults to their bare text and fits texts onto one comment line. The functions
 * share no state, and the search for a closing parenthesis passes over whatever stands between
 * apostrophes.
 */
#include "CZxDumpText.h"

#include "CZxSqlText.h"

BOOL CZxDumpText::StripEnclosingParentheses(CString& strText)
{
    BOOL bStripped = FALSE;
    for (;;)
    {
        CString strTrimmed(strText);
        strTrimmed.Trim();
        const int nLast = strTrimmed.GetLength() - 1;
        // "(1)+(2)" stays whole: its first parenthesis closes at position 2, not at the last, 6.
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
    return CZxSqlText::UnquoteLiteral(strLiteral, strValue);
}

CString CZxDumpText::ForComment(const CString& strText)
{
    CString strResult(strText);
    strResult.Replace(u"\r", u"\\r");
    strResult.Replace(u"\n", u"\\n");
    return strResult;
}

int CZxDumpText::FindClosingParenthesis(const CString& strText, int nOpen)
{
    int nDepth = 0;
    bool bQuoted = false;
    for (int nPos = nOpen; nPos < strText.GetLength(); ++nPos)
    {
        const char16_t ch = strText[nPos];
        // A doubled apostrophe flips the flag twice, so in 'it''s)' the parenthesis still counts
        // as quoted.
        if (ch == u'\'')
            bQuoted = !bQuoted;
        else if (!bQuoted && ch == u'(')
            ++nDepth;
        else if (!bQuoted && ch == u')' && --nDepth == 0)
            return nPos;
    }
    return -1;
}
