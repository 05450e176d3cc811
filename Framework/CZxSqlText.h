#pragma once
#include <string_view>

#include "CString.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

// The two escapes every SQL text of every backend goes through, so that no name or value can end
// its own quoting: a delimited name and a string literal. Also the reverse of the literal, for
// catalogs that report a default as the literal that created it, and the check a number must
// pass before it is written into a statement unquoted, and the keywords of the referential actions.
class CZxSqlText
{
public:
    // strName between chOpen and chClose, every chClose inside doubled ("a""b" for a"b with the
    // SQL-standard quotes; [a]]b] with brackets).
    static CString QuoteName(const CString& strName, char16_t chOpen = u'"', char16_t chClose = u'"');
    // strText between apostrophes, every apostrophe inside doubled ('O''Brien').
    static CString QuoteLiteral(const CString& strText);
    // When strText is one literal 'x' whose inner apostrophes come in pairs: TRUE with its value
    // (the pairs made single) in strValue. Otherwise FALSE and strValue is left as it was.
    static BOOL UnquoteLiteral(const CString& strText, CString& strValue);
    // An optional sign, digits with at most one point (at least one digit) and an optional
    // exponent, nothing else: a numeric constant every SQL dialect reads as such.
    static BOOL IsNumberText(const CString& strText);
    static BOOL IsNumberText(std::u16string_view text);
    static BOOL IsNumberText(const char16_t* pszText)
    {
        return IsNumberText(std::u16string_view(pszText != nullptr ? pszText : u""));
    }
    // The action as ON UPDATE / ON DELETE write it: NO ACTION, RESTRICT, CASCADE, SET NULL or
    // SET DEFAULT; NO ACTION for a code of none of them.
    static CString ForeignActionKeyword(ForeignActions nAction);
};
