#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// What the filter editor and its preview read in a statement the user typed, each rule over one
// reading of the text: string literals ('…' with '' inside), delimited names ("…" with "" and
// […] with ]] inside) and comments (-- to the end of the line, /* … */) are never the
// statement's own punctuation, so a ';' or a "limit" inside them counts for nothing.
class CZxCoreStatementText
{
public:
    // One statement as the backends apply a filter's text, inside a derived table: no ';' but a
    // trailing one, no ')' that closes nothing, no '(' left open.
    static BOOL IsOneStatement(const CString& strText);
    // The text up to its last character of code: a trailing ';' and what follows it (blanks,
    // comments) are left out, since a derived table ends right after the text.
    static CString WithoutEnd(const CString& strText);
    // The text without a trailing "LIMIT n" or "LIMIT n OFFSET m" clause (whole words, any letter
    // case, at the very end, a ';' after it allowed), blanks before it cut too; the text as it
    // is when it ends otherwise.
    static CString WithoutTrailingLimit(const CString& strText);

private:
    // The text with every character of a literal or a delimited name made '#' and of a comment
    // a blank, the rest as it stands; the same length.
    static CString CodeOnly(const CString& strText);
    // The position after the last character of code, a trailing ';' not counted.
    static int CodeEnd(const CString& strCode);
};
