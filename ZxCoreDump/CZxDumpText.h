#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// Small text rules of the script writers beyond CZxSqlText's quoting: reading catalog defaults
// and keeping a text on its comment line.
class CZxDumpText
{
public:
    // Removes pairs of parentheses that enclose the whole text ("((1))" gives "1"), never a pair
    // that closes earlier ("(1)+(2)" stays). TRUE when a pair was removed.
    static BOOL StripEnclosingParentheses(CString& strText);
    // A string literal 'x' (optionally N'x', blanks around it allowed) whose inner apostrophes
    // come in pairs: gives its value with the pairs made single.
    static BOOL ParseQuotedLiteral(const CString& strText, CString& strValue);
    // Carriage returns and line feeds as the two characters \r and \n, so that a text stays on
    // its comment line.
    static CString ForComment(const CString& strText);

private:
    // The position of the parenthesis that closes the one at nOpen, skipping quoted parts; -1.
    static int FindClosingParenthesis(const CString& strText, int nOpen);
};
