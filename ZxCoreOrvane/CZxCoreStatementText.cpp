/*
 * Checks and trims a typed SQL statement without parsing it. CodeOnly first makes a mask of the
 * text in which literals, delimited names and comments are overwritten, and the tests for
 * punctuation and words then run on that mask. The mask has the length of the text, so a position
 * found in it cuts the original at the same place. CodeEnd decides for all three public operations
 * where the code stops. No state is kept between calls.
 */
#include "CZxCoreStatementText.h"

#include <vector>

namespace
{
BOOL IsBlankUnit(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\f' || ch == u'\v';
}

// Units from 0x80 up count as part of a word, so accented letters and both halves of a surrogate
// pair never split one.
BOOL IsWordUnit(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_' ||
           ch >= 0x80;
}

BOOL IsDigits(const CString& strWord)
{
    // WordBefore answers an empty word when it meets punctuation; it must not pass for a number.
    if (strWord.IsEmpty())
        return FALSE;
    for (int i = 0; i < strWord.GetLength(); ++i)
        if (strWord[i] < u'0' || strWord[i] > u'9')
            return FALSE;
    return TRUE;
}

// A word of code read backwards from nEnd (exclusive) over blanks: its start, or -1.
struct CWordBack
{
    CString strWord;
    int nStart = -1;
};

CWordBack WordBefore(const CString& strCode, int nEnd)
{
    int nPos = nEnd;
    while (nPos > 0 && IsBlankUnit(strCode[nPos - 1]))
        --nPos;
    const int nWordEnd = nPos;
    while (nPos > 0 && IsWordUnit(strCode[nPos - 1]))
        --nPos;
    if (nPos == nWordEnd)
        return {};
    return {strCode.Mid(nPos, nWordEnd - nPos), nPos};
}
} // namespace

CString CZxCoreStatementText::CodeOnly(const CString& strText)
{
    CString strCode = strText;
    const int nLength = strText.GetLength();
    int i = 0;
    // A literal or a name is text of the statement, only not its punctuation: it keeps a mark
    // that is neither blank nor part of a word; a comment is blank.
    auto mark = [&](int nFrom, int nTo, char16_t chMark) {
        // For a literal never closed, nTo is one past the length; the second bound keeps the write
        // inside the text.
        for (int k = nFrom; k < nTo && k < nLength; ++k)
            strCode.SetAt(k, chMark);
    };
    while (i < nLength)
    {
        const char16_t ch = strText[i];
        const char16_t chNext = i + 1 < nLength ? strText[i + 1] : u'\0';
        if (ch == u'\'' || ch == u'"' || ch == u'[')
        {
            // A literal or a delimited name ends at its closing quote not doubled.
            const char16_t chClose = ch == u'[' ? u']' : ch;
            int j = i + 1;
            while (j < nLength)
            {
                if (strText[j] == chClose)
                {
                    if (j + 1 < nLength && strText[j + 1] == chClose)
                    {
                        // A doubled closing quote is stepped over as a pair, so 'a''b' is one
                        // literal and becomes six '#'.
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            mark(i, j + 1, u'#');
            i = j + 1;
        }
        else if (ch == u'-' && chNext == u'-')
        {
            int j = i;
            while (j < nLength && strText[j] != u'\n')
                ++j;
            mark(i, j, u' ');
            i = j;
        }
        else if (ch == u'/' && chNext == u'*')
        {
            const int nClose = strText.Find(u"*/", i + 2);
            const int j = nClose < 0 ? nLength : nClose + 2;
            mark(i, j, u' ');
            i = j;
        }
        else
            ++i;
    }
    return strCode;
}

int CZxCoreStatementText::CodeEnd(const CString& strCode)
{
    int nEnd = strCode.GetLength();
    while (nEnd > 0 && IsBlankUnit(strCode[nEnd - 1]))
        --nEnd;
    // Only one ';' is dropped. For "a;;" the answer is 2, so the first ';' at position 1 still
    // lies inside the code and IsOneStatement refuses the text.
    if (nEnd > 0 && strCode[nEnd - 1] == u';')
    {
        --nEnd;
        while (nEnd > 0 && IsBlankUnit(strCode[nEnd - 1]))
            --nEnd;
    }
    return nEnd;
}

BOOL CZxCoreStatementText::IsOneStatement(const CString& strText)
{
    const CString strCode = CodeOnly(strText);
    const int nEnd = CodeEnd(strCode);
    int nDepth = 0;
    for (int i = 0; i < strCode.GetLength(); ++i)
    {
        const char16_t ch = strCode[i];
        // The depth is tested at each ')', not only at the end: ")(" balances in number but fails
        // at its first character.
        if (ch == u'(')
            ++nDepth;
        else if (ch == u')' && --nDepth < 0)
            return FALSE;
        else if (ch == u';' && i < nEnd)
            return FALSE;
    }
    return nDepth == 0;
}

CString CZxCoreStatementText::WithoutEnd(const CString& strText)
{
    return strText.Left(CodeEnd(CodeOnly(strText)));
}

CString CZxCoreStatementText::WithoutTrailingLimit(const CString& strText)
{
    const CString strCode = CodeOnly(strText);
    // The clause is read backwards, word by word. In "SELECT a FROM t LIMIT 10 OFFSET 5;" the
    // words met are 5, OFFSET, 10 and LIMIT, and "SELECT a FROM t" is kept. "LIMIT 5, 10" stays as
    // it is, because the comma before 10 gives an empty word instead of a keyword.
    CWordBack last = WordBefore(strCode, CodeEnd(strCode));
    if (!IsDigits(last.strWord))
        return strText;
    CWordBack keyword = WordBefore(strCode, last.nStart);
    if (keyword.strWord.CompareNoCase(u"OFFSET") == 0)
    {
        const CWordBack rows = WordBefore(strCode, keyword.nStart);
        if (!IsDigits(rows.strWord))
            return strText;
        keyword = WordBefore(strCode, rows.nStart);
    }
    // Cutting at the keyword also drops a ';' or comment behind the number.
    if (keyword.strWord.CompareNoCase(u"LIMIT") != 0)
        return strText;
    // The word must stand apart from what precedes it, which IsWordUnit already keeps whole.
    CString strKept = strText.Left(keyword.nStart);
    strKept.TrimRight();
    return strKept;
}
