/*
 * Evaluates a filter against one row without a database. Matches flattens the conditions into
 * tokens, with each comparison already decided by Satisfies, and CParser reduces the tokens to one
 * truth value. Satisfies brings the wanted value to the type of the row's value before
 * CompareValues orders the two. Nothing is kept between calls.
 */
#include "CTestFilterMatch.h"

#include <string_view>
#include <vector>

#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
// True and False are conditions already decided, so the parser never sees columns or values.
enum class Token
{
    Open,
    Close,
    And,
    Or,
    True,
    False
};

// Precedence climbing over the flat token list: or := and (OR and)*; and := item (AND item)*;
// item := ( or ) | value.
class CParser
{
public:
    explicit CParser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    bool ParseOr()
    {
        bool bResult = ParseAnd();
        while (Peek(Token::Or))
        {
            ++m_nPos;
            // Parsed before it is combined: inside the || a true left side would skip the call and
            // leave the right side's tokens unread.
            const bool bRight = ParseAnd();
            bResult = bResult || bRight;
        }
        return bResult;
    }

private:
    bool Peek(Token token) const { return m_nPos < m_tokens.size() && m_tokens[m_nPos] == token; }

    bool ParseAnd()
    {
        bool bResult = ParseItem();
        while (Peek(Token::And))
        {
            ++m_nPos;
            // Read even when the left side is false, for the same reason as in ParseOr.
            const bool bRight = ParseItem();
            bResult = bResult && bRight;
        }
        return bResult;
    }

    bool ParseItem()
    {
        if (Peek(Token::Open))
        {
            ++m_nPos;
            const bool bResult = ParseOr();
            // A group left open ends with the token list.
            if (Peek(Token::Close))
                ++m_nPos;
            return bResult;
        }
        if (m_nPos >= m_tokens.size())
            return false;
        return m_tokens[m_nPos++] == Token::True;
    }

    std::vector<Token> m_tokens;
    std::size_t m_nPos = 0;
};
} // namespace

int CTestFilterMatch::CompareValues(const CZxVariant& a, const CZxVariant& b)
{
    // Two NULLs are equal here, and NULL against 5 gives -1.
    if (a.IsNULL() || b.IsNULL())
        return a.IsNULL() == b.IsNULL() ? 0 : (a.IsNULL() ? -1 : 1);
    if (a.GetType() == DT_NUMBER && b.GetType() == DT_NUMBER)
    {
        const double dA = a.GetDouble();
        const double dB = b.GetDouble();
        return dA < dB ? -1 : (dA > dB ? 1 : 0);
    }
    // Compares by UTF-16 code unit, so the texts "10" and "9" give -1 where the numbers give 1. A
    // number against a text also ends up here.
    const std::u16string_view strA(a.GetWString());
    const std::u16string_view strB(b.GetWString());
    return strA < strB ? -1 : (strA > strB ? 1 : 0);
}

bool CTestFilterMatch::Satisfies(const CZxVariant& value, const CZxFilterItemInfo& condition)
{
    const CZxVariant& wanted = *condition.GetValue();
    // For a NULL wanted value, every condition but COND_EQUAL asks whether the row's value is not
    // NULL.
    if (wanted.IsNULL())
        return condition.GetCondition() == CZxFilterItemInfo::COND_EQUAL ? value.IsNULL() != FALSE
                                                                         : value.IsNULL() == FALSE;
    if (value.IsNULL())
        return false;
    // Retypes a copy, so the condition stays as it was. Without this, a numeric column against a
    // wanted text would be compared as text.
    CZxVariant typed(wanted);
    typed.SetType(value.GetType());
    const int nOrder = CompareValues(value, typed);
    switch (condition.GetCondition())
    {
    case CZxFilterItemInfo::COND_EQUAL: return nOrder == 0;
    case CZxFilterItemInfo::COND_NOT_EQUAL: return nOrder != 0;
    case CZxFilterItemInfo::COND_LESS: return nOrder < 0;
    case CZxFilterItemInfo::COND_LESS_EQUAL: return nOrder <= 0;
    case CZxFilterItemInfo::COND_GREATER: return nOrder > 0;
    case CZxFilterItemInfo::COND_GREATER_EQUAL: return nOrder >= 0;
    default: return false;
    }
}

bool CTestFilterMatch::Matches(const CZxFilterInfo* pFilter, const CValueOf& valueOf)
{
    // Must be settled here: an empty token list would parse to false and refuse every row.
    if (pFilter == nullptr || pFilter->GetConditions().IsEmpty())
        return true;
    std::vector<Token> tokens;
    bool bFirst = true;
    POSITION pos = pFilter->GetConditions().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFilterItemInfo* pCondition = pFilter->GetConditions().GetNext(pos);
        // A join belongs to the condition on its right, so the first condition's join is ignored.
        if (!bFirst)
            tokens.push_back(pCondition->GetConditionAdd() == CZxFilterItemInfo::JOIN_AND ? Token::And : Token::Or);
        bFirst = false;
        tokens.insert(tokens.end(), static_cast<std::size_t>(pCondition->GetGroupOpen()), Token::Open);
        const CZxVariant* pValue = valueOf(pCondition->GetFieldID());
        // A column the row lacks makes its condition false, even one that asks for NULL.
        tokens.push_back(pValue != nullptr && Satisfies(*pValue, *pCondition) ? Token::True : Token::False);
        tokens.insert(tokens.end(), static_cast<std::size_t>(pCondition->GetGroupClose()), Token::Close);
    }
    // For a OR b AND c with a and b true and c false, the tokens read as true or (true and false),
    // which passes; strict left-to-right reading would refuse the row.
    return CParser(std::move(tokens)).ParseOr();
}
