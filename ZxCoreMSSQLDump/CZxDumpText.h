#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// Small text rules shared by the script dialects: reading catalog literals and numbers, and
// the escapes that keep names and values from breaking a statement or a comment line.
class CZxDumpText
{
public:
    // An optional sign, digits with at most one point (at least one digit), and an optional
    // exponent: a number both servers read as a constant.
    static BOOL IsNumberText(const CString& strText);
    // Removes pairs of parentheses that enclose the whole text ("((1))" gives "1"), never a pair
    // that closes earlier ("(1)+(2)" stays). TRUE when a pair was removed.
    static BOOL StripEnclosingParentheses(CString& strText);
    // A string literal 'x' (optionally N'x') whose inner apostrophes come in pairs: gives its
    // value with the pairs made single.
    static BOOL ParseQuotedLiteral(const CString& strText, CString& strValue);
    // strText with every chQuote doubled and enclosed in chOpen ... chQuote.
    static CString Enclose(const CString& strText, char16_t chOpen, char16_t chQuote);
    // Carriage returns and line feeds as the two characters \r and \n, so that a text stays on
    // its comment line.
    static CString ForComment(const CString& strText);
    // Two lowercase hexadecimal digits per byte.
    static CString HexDigits(const BYTE* pBytes, int nLength);

private:
    // The position of the parenthesis that closes the one at nOpen, skipping quoted parts; -1.
    static int FindClosingParenthesis(const CString& strText, int nOpen);
};
