/*
 * Turns a view's SQL text into a flat token list in one pass from left to right. Tokenize makes a
 * cutter for the call, and Cut alternates between skipping blanks or comments and taking one
 * token. Next chooses the token's form from its first characters, with the syntax flags deciding
 * which quotes are recognised. The branches share the read position: each leaves it one past what
 * it consumed, and Make takes it as the token's end. Unreadable text ends the pass with an
 * exception, so no partial list is returned.
 */
#include "CZxViewTokenizer.h"

#include "CZxViewReadError.h"
#include "CZxViewSyntax.h"

namespace
{
using CToken = CZxViewTokenizer::CToken;
using Type = CZxViewTokenizer::Type;

// Code units from 0x80 up count as name characters, so accented letters and both halves of a
// surrogate pair stay inside one word.
bool IsNameStart(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_' || ch == u'@' || ch == u'#' ||
           ch >= 0x80;
}

bool IsNamePart(char16_t ch)
{
    return IsNameStart(ch) || (ch >= u'0' && ch <= u'9') || ch == u'$';
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Positions count from 0 inside the cutter and from 1 in the message: offset 0 is reported as
// character 1.
[[noreturn]] void ThrowAt(const char16_t* pszWhat, int nPosition)
{
    CString strConstruct;
    strConstruct.Format(u"%s at character %d", pszWhat, nPosition + 1);
    throw CZxViewReadError(CZxViewReadError::UNREADABLE, strConstruct);
}

// Holds references to the syntax and the text, so both must outlive it. The position only moves
// forward, so one object serves one Cut.
class CCutter
{
public:
    CCutter(const CZxViewSyntax& syntax, const CString& strText) : m_rSyntax(syntax), m_strText(strText) {}

    std::vector<CToken> Cut()
    {
        std::vector<CToken> tokens;
        // Blanks are skipped before each length test, so trailing blanks or comments never reach
        // Next with nothing left to read.
        for (SkipBlanks(); m_nPos < Length(); SkipBlanks())
            tokens.push_back(Next());
        tokens.push_back(CToken{Type::End, CString(), false, Length(), Length()});
        return tokens;
    }

private:
    int Length() const { return m_strText.GetLength(); }
    // Reading past the end gives a NUL, which is neither a name character nor a digit. Lookahead
    // therefore needs no bounds check, and the name and digit loops stop at the end of the text.
    char16_t At(int nPos) const { return nPos < Length() ? m_strText[nPos] : u'\0'; }

    void SkipBlanks()
    {
        while (m_nPos < Length())
        {
            const char16_t ch = At(m_nPos);
            if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\f' || ch == u'\v')
                ++m_nPos;
            else if (ch == u'-' && At(m_nPos + 1) == u'-')
            {
                while (m_nPos < Length() && At(m_nPos) != u'\n')
                    ++m_nPos;
            }
            else if (ch == u'/' && At(m_nPos + 1) == u'*')
                SkipBlockComment();
            else
                return;
        }
    }

    // Block comments nest in SQL Server and DB2; counting them costs nothing elsewhere.
    void SkipBlockComment()
    {
        // Kept so that the error names the outermost opening, not the end of the text.
        const int nStart = m_nPos;
        int nDepth = 0;
        do
        {
            if (m_nPos >= Length())
                ThrowAt(u"a comment left open", nStart);
            if (At(m_nPos) == u'/' && At(m_nPos + 1) == u'*')
            {
                ++nDepth;
                m_nPos += 2;
            }
            else if (At(m_nPos) == u'*' && At(m_nPos + 1) == u'/')
            {
                --nDepth;
                m_nPos += 2;
            }
            else
                ++m_nPos;
        } while (nDepth > 0);
    }

    CToken Next()
    {
        const int nStart = m_nPos;
        const char16_t ch = At(m_nPos);
        // Must come before the name test, or the N would become a word of its own. Quoted expects
        // to stand on the quote, hence the step forward, while nStart still points at the N.
        if ((ch == u'N' || ch == u'n') && At(m_nPos + 1) == u'\'' && m_rSyntax.bNationalStrings)
        {
            ++m_nPos;
            CToken token = Quoted(Type::String, u'\'', nStart);
            token.bNational = true;
            return token;
        }
        if (ch == u'\'')
            return Quoted(Type::String, u'\'', nStart);
        if (ch == u'"' && m_rSyntax.bDoubleQuotedNames)
            return Quoted(Type::QuotedName, u'"', nStart);
        if (ch == u'[' && m_rSyntax.bBracketNames)
            return Quoted(Type::QuotedName, u']', nStart);
        if (ch == u'`' && m_rSyntax.bBacktickNames)
            return Quoted(Type::QuotedName, u'`', nStart);
        // .5 is a number, but the point in T.C is a symbol because no digit follows it.
        if (IsDigit(ch) || (ch == u'.' && IsDigit(At(m_nPos + 1))))
            return Number(nStart);
        if (IsNameStart(ch))
        {
            while (IsNamePart(At(m_nPos)))
                ++m_nPos;
            return Make(Type::Word, m_strText.Mid(nStart, m_nPos - nStart), nStart);
        }
        return Symbol(nStart);
    }

    // The text up to the closing quote, a doubled closing quote standing for one.
    CToken Quoted(Type nType, char16_t chClose, int nStart)
    {
        ++m_nPos;
        CString strValue;
        for (;;)
        {
            if (m_nPos >= Length())
                ThrowAt(nType == Type::String ? u"a string left open" : u"a quoted name left open", nStart);
            const char16_t ch = At(m_nPos++);
            // Only the closing character is doubled: 'it''s' gives it's, and [a[b]]c] gives a[b]c.
            if (ch != chClose)
                strValue += ch;
            else if (At(m_nPos) == chClose)
            {
                strValue += ch;
                ++m_nPos;
            }
            else
                break;
        }
        return Make(nType, strValue, nStart);
    }

    CToken Number(int nStart)
    {
        if (At(m_nPos) == u'0' && (At(m_nPos + 1) == u'x' || At(m_nPos + 1) == u'X'))
        {
            m_nPos += 2;
            while (IsNamePart(At(m_nPos)))
                ++m_nPos;
            return Make(Type::Number, m_strText.Mid(nStart, m_nPos - nStart), nStart);
        }
        while (IsDigit(At(m_nPos)) || At(m_nPos) == u'.')
            ++m_nPos;
        // The e belongs to the number only when digits follow. Two characters are then passed: in
        // 1e5 the e and the 5, in 1e+5 the e and the sign.
        if ((At(m_nPos) == u'e' || At(m_nPos) == u'E') &&
            (IsDigit(At(m_nPos + 1)) || ((At(m_nPos + 1) == u'+' || At(m_nPos + 1) == u'-') && IsDigit(At(m_nPos + 2)))))
        {
            m_nPos += 2;
            while (IsDigit(At(m_nPos)))
                ++m_nPos;
        }
        // Without this, 12abc would be cut into the number 12 and the word abc.
        if (IsNameStart(At(m_nPos)))
            ThrowAt(u"a number run into a name", nStart);
        return Make(Type::Number, m_strText.Mid(nStart, m_nPos - nStart), nStart);
    }

    CToken Symbol(int nStart)
    {
        // Tried before single characters, so that <= is not cut into < and =. A lone ! or | is in
        // neither list and is refused.
        static const char16_t* const s_twoCharacter[] = {u"<>", u"!=", u"<=", u">=", u"!<", u"!>", u"||"};
        for (const char16_t* pszSymbol : s_twoCharacter)
        {
            if (At(m_nPos) == pszSymbol[0] && At(m_nPos + 1) == pszSymbol[1])
            {
                m_nPos += 2;
                return Make(Type::Symbol, pszSymbol, nStart);
            }
        }
        const char16_t ch = At(m_nPos);
        if (CString(u"(),.*+-/%=<>;").Find(ch) < 0)
            ThrowAt(u"an unexpected character", nStart);
        ++m_nPos;
        return Make(Type::Symbol, CString(ch), nStart);
    }

    CToken Make(Type nType, const CString& strText, int nStart) const
    {
        return CToken{nType, strText, false, nStart, m_nPos};
    }

    const CZxViewSyntax& m_rSyntax;
    const CString& m_strText;
    int m_nPos = 0;
};
} // namespace

std::vector<CZxViewTokenizer::CToken> CZxViewTokenizer::Tokenize(const CZxViewSyntax& syntax, const CString& strText)
{
    return CCutter(syntax, strText).Cut();
}
