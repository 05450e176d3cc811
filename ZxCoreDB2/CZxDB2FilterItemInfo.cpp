/*
 * Renders one filter condition as SQL text. BuildQuery joins the quoted name, the operator and the
 * value; the last two each look at the value, since NULL changes both. Conditions and values that
 * have no SQL form here end in CZxDB2Exception.
 */
#include "CZxDB2FilterItemInfo.h"

#include "CZxDB2Exception.h"
#include "CZxSqlText.h"
#include "DBTypes.h"

namespace
{
// The comparison operators by condition code.
constexpr const char16_t* OPERATORS[] = {u"=", u"<>", u"<", u"<=", u">", u">="};
} // namespace

CZxDB2FilterItemInfo::CZxDB2FilterItemInfo() = default;

CZxDB2FilterItemInfo::CZxDB2FilterItemInfo(const CZxDB2FilterItemInfo& other) = default;

CZxDB2FilterItemInfo::CZxDB2FilterItemInfo(const CString& strFieldID, int nCondition, const CZxVariant& value,
                                           int nConditionAdd)
    : CZxFilterItemInfo(strFieldID, nCondition, value, nConditionAdd)
{
}

CZxDB2FilterItemInfo& CZxDB2FilterItemInfo::operator=(const CZxDB2FilterItemInfo& other) = default;

CZxDB2FilterItemInfo::~CZxDB2FilterItemInfo() = default;

CString CZxDB2FilterItemInfo::BuildQuery() const
{
    return CZxSqlText::QuoteName(GetFieldID()) + BuildOperator() + BuildValue();
}

CZxFilterItemInfo* CZxDB2FilterItemInfo::Clone() const
{
    return new CZxDB2FilterItemInfo(*this);
}

CString CZxDB2FilterItemInfo::BuildOperator() const
{
    const CZxVariant* pValue = GetValue();
    // SQL comparisons with NULL are never true, so IS and IS NOT take the operator's place; even a
    // "less than" condition becomes IS NOT NULL.
    if (pValue->IsNULL() || pValue->GetType() == 0)
        return GetCondition() != COND_EQUAL ? u" IS NOT " : u" IS ";
    // The code is used directly as an index into OPERATORS, so the table's order must follow the
    // condition codes and this range check must come first.
    if (GetCondition() < COND_EQUAL || GetCondition() > COND_GREATER_EQUAL)
        throw CZxDB2Exception(u"Invalid condition.");
    return OPERATORS[GetCondition()];
}

CString CZxDB2FilterItemInfo::BuildValue() const
{
    const CZxVariant* pValue = GetValue();
    // This test must stay the same as the one in BuildOperator, or IS could be followed by an
    // ordinary value.
    if (pValue->IsNULL() || pValue->GetType() == 0)
        return u"NULL";
    const CString strValue(pValue->GetWString());
    switch (pValue->GetType())
    {
    case DT_TEXT:
    case DT_DATETIME:
        return CZxSqlText::QuoteLiteral(strValue);
    case DT_NUMBER:
    {
        CString strNumber(strValue);
        strNumber.Trim();
        // "3,5" becomes 3.5, since a comma would not be read as a decimal point in the SQL text.
        strNumber.Replace(u',', u'.');
        // Written unquoted, so it must be a number and nothing else.
        if (!CZxSqlText::IsNumberText(strNumber))
            throw CZxDB2Exception(u"Invalid number for condition.");
        return strNumber;
    }
    default:
        throw CZxDB2Exception(u"Invalid value type for condition.");
    }
}
