#pragma once
#include <vector>

#include "CString.h"

struct CZxViewSyntax;

// Cuts a view's definition into the tokens the view reader reads, by the product's syntax:
// names (plain or quoted, their quotes taken off and doubled quotes made single), strings
// (unescaped, national or not), numbers and symbols. Comments of both forms and white space go.
// Each token keeps its position, so that errors and expression texts point into the definition.
class CZxViewTokenizer
{
public:
    enum class Type
    {
        Word,          // an unquoted name or keyword
        QuotedName,
        String,
        Number,
        Symbol,
        End
    };
    struct CToken
    {
        Type nType = Type::End;
        CString strText;        // the name, the string's contents, the number or the symbol
        bool bNational = false; // a string written N'...'
        int nStart = 0;         // where the token starts in the definition
        int nEnd = 0;           // one past its end
    };

    // Throws CZxViewReadError for a string, quoted name or comment left open, or a character
    // no token starts with. The list ends with one End token.
    static std::vector<CToken> Tokenize(const CZxViewSyntax& syntax, const CString& strText);
};
