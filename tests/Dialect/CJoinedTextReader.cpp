/*
 * Parses a SQL string expression back into the text it stands for and records where it breaks the
 * size and quoting rules of a dialect. Read starts a reader at the first character; ReadJoin and
 * ReadOperand then call each other to follow joins, groups and widenings down to constants and
 * character functions. They share one position, which moves forward only as text is matched, and
 * one list of faults. A fault doesn't throw, but it stops further joining.
 */
#include "CJoinedTextReader.h"

#include <algorithm>

// Widths here are UTF-16 units, since bCountBytes is false. A zero in nLongestConstant or
// nLongestWidened switches that check off.
const CJoinedTextReader::CRules CJoinedTextReader::NATIONAL = {
    .strOpen = u"N'",
    .strFunction = u"NCHAR(",
    .strJoin = u"+",
    .strWidenOpen = u"CONVERT(NVARCHAR(MAX), ",
    .strWidenClose = u")",
    .nLongestJoin = 4000,
    .bCountBytes = false,
    .nFunctionWidth = 1,
    .nLongestConstant = 0,
    .nLongestWidened = 0,
};
const CJoinedTextReader::CRules CJoinedTextReader::PLAIN = {
    .strOpen = u"'",
    .strFunction = u"CHAR(",
    .strJoin = u"+",
    .strWidenOpen = u"CONVERT(VARCHAR(MAX), ",
    .strWidenClose = u")",
    .nLongestJoin = 8000,
    .bCountBytes = true,
    .nFunctionWidth = 1,
    .nLongestConstant = 0,
    .nLongestWidened = 0,
};
const CJoinedTextReader::CRules CJoinedTextReader::DB2 = {
    .strOpen = u"'",
    .strFunction = u"CHR(",
    .strJoin = u" || ",
    .strWidenOpen = u"CAST(",
    .strWidenClose = u" AS CLOB(32672))",
    .nLongestJoin = 32672,
    .bCountBytes = true,
    .nFunctionWidth = 2,
    .nLongestConstant = 32672,
    .nLongestWidened = 32672,
};

CJoinedTextReader::CJoinedTextReader(const std::u16string& strLiteral, const CRules& rules)
    : m_strLiteral(strLiteral), m_rules(rules)
{
}

CJoinedTextReader::CResult CJoinedTextReader::Read(const std::u16string& strLiteral, const CRules& rules)
{
    CJoinedTextReader reader(strLiteral, rules);
    const COperand whole = reader.ReadJoin();
    // After an earlier fault the rest may be left unread, so this message can follow the real
    // cause; the first fault is the one to look at.
    if (reader.m_nPos != strLiteral.size())
        reader.Fault("text after the value");
    return {whole.strValue, whole.nDepth, reader.m_faults};
}

CJoinedTextReader::COperand CJoinedTextReader::ReadJoin()
{
    COperand left = ReadOperand();
    while (m_faults.empty() && Take(m_rules.strJoin))
    {
        const COperand right = ReadOperand();
        left.strValue += right.strValue;
        // Widths add up even once the join is unlimited, because an enclosing widening may still
        // check the total.
        left.nWidth += right.nWidth;
        left.bUnlimited = left.bUnlimited || right.bUnlimited;
        // Joins nest to the left, so CHAR(13)+CHAR(10)+CHAR(9) goes from depth 1 to 2 to 3.
        left.nDepth = std::max(left.nDepth, right.nDepth) + 1;
        // Checked after each operand, so order matters: under NATIONAL, two constants of 3000
        // fault at 6000 even if a widened operand comes third, but pass if it comes first.
        if (!left.bUnlimited && left.nWidth > m_rules.nLongestJoin)
            Fault("a join of " + std::to_string(left.nWidth) + " without an unlimited operand");
    }
    return left;
}

CJoinedTextReader::COperand CJoinedTextReader::ReadOperand()
{
    if (Take(m_rules.strWidenOpen))
    {
        // The inner join is still held to nLongestJoin; widening lifts the limit only for joins
        // outside it.
        COperand widened = ReadJoin();
        if (!Take(m_rules.strWidenClose))
            Fault("an unclosed widening");
        if (m_rules.nLongestWidened != 0 && widened.nWidth > m_rules.nLongestWidened)
            Fault("a widened operand of " + std::to_string(widened.nWidth));
        widened.bUnlimited = true;
        ++widened.nDepth;
        return widened;
    }
    if (Take(u"("))
    {
        COperand group = ReadJoin();
        if (!Take(u")"))
            Fault("an unclosed group");
        ++group.nDepth;
        return group;
    }
    if (Take(m_rules.strOpen))
        return ReadConstant();
    if (Take(m_rules.strFunction))
        return ReadFunction();
    Fault("no operand at " + std::to_string(m_nPos));
    return {};
}

CJoinedTextReader::COperand CJoinedTextReader::ReadConstant()
{
    COperand constant;
    for (;;)
    {
        if (m_nPos >= m_strLiteral.size())
        {
            Fault("an unclosed constant");
            return constant;
        }
        const char16_t ch = m_strLiteral[m_nPos++];
        // A quote followed by another is one quote of text, so 'it''s' gives it's; a single one
        // ends the constant.
        if (ch == u'\'' && !Take(u"'"))
            break;
        constant.strValue += ch;
    }
    const std::u16string& str = constant.strValue;
    // A low surrogate at the front or a high one at the back means that the character's other half
    // lies outside this constant.
    if (!str.empty() && ((str.front() >= 0xDC00 && str.front() <= 0xDFFF) || (str.back() >= 0xD800 && str.back() <= 0xDBFF)))
        Fault("a constant that splits a surrogate pair");
    // This limit is in bytes whatever bCountBytes says.
    if (m_rules.nLongestConstant != 0 && Width(str, true) > m_rules.nLongestConstant)
        Fault("a constant of " + std::to_string(Width(str, true)) + " bytes");
    if (std::ranges::any_of(str, [](char16_t ch) { return ch < u' ' && ch != u'\t'; }))
        Fault("a control character inside quotes");
    constant.nWidth = Width(str, m_rules.bCountBytes);
    return constant;
}

CJoinedTextReader::COperand CJoinedTextReader::ReadFunction()
{
    int nCode = 0;
    while (m_nPos < m_strLiteral.size() && m_strLiteral[m_nPos] >= u'0' && m_strLiteral[m_nPos] <= u'9')
        nCode = nCode * 10 + (m_strLiteral[m_nPos++] - u'0');
    if (!Take(u")"))
        Fault("an unclosed character function");
    // The width comes from the rules, not the code: under DB2 each call counts as 2 towards a
    // join.
    return {std::u16string(1, static_cast<char16_t>(nCode)), m_rules.nFunctionWidth, false, 1};
}

bool CJoinedTextReader::Take(const std::u16string& strExpected)
{
    // compare accepts a position equal to the size, so a match tried at the end of the text simply
    // fails.
    if (m_strLiteral.compare(m_nPos, strExpected.size(), strExpected) != 0)
        return false;
    m_nPos += strExpected.size();
    return true;
}

void CJoinedTextReader::Fault(const std::string& strWhat)
{
    m_faults.push_back(strWhat);
}

std::size_t CJoinedTextReader::Width(const std::u16string& str, bool bBytes) const
{
    if (!bBytes)
        return str.size();
    std::size_t nBytes = 0;
    for (std::size_t nPos = 0; nPos < str.size(); ++nPos)
    {
        const char16_t ch = str[nPos];
        // A surrogate pair is 4 bytes of UTF-8 and uses up two units; a lone surrogate falls
        // through and counts as 3.
        if (ch >= 0xD800 && ch <= 0xDBFF && nPos + 1 < str.size())
        {
            nBytes += 4;
            ++nPos;
        }
        else
            nBytes += ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3;
    }
    return nBytes;
}
