/*
 * Turns one filter condition into SQL text. BuildQuery joins the quoted column, the operator and
 * the value; BuildOperator and BuildValue must apply the same NULL test, or IS could be followed
 * by an ordinary literal. Errors go through the virtual ThrowError, so a derived class can throw
 * its own exception.
 */
#include "CZxMSSQLFilterItemInfo.h"

#include "CZxMSSQLTypes.h"
#include "CZxSqlText.h"
#include "DBTypes.h"

namespace
{
// The comparison operators by condition code.
constexpr const char16_t* OPERATORS[] = {u"=", u"<>", u"<", u"<=", u">", u">="};
} // namespace

CZxMSSQLFilterItemInfo::CZxMSSQLFilterItemInfo(const CString& strFieldID, int nCondition, const CZxVariant& value,
                                               int nConditionAdd)
    : CZxFilterItemInfo(strFieldID, nCondition, value, nConditionAdd)
{
}

CZxMSSQLFilterItemInfo::~CZxMSSQLFilterItemInfo() = default;

CString CZxMSSQLFilterItemInfo::BuildQuery() const
{
    return CZxMSSQLTypes::QuoteName(GetFieldID()) + BuildOperator() + BuildValue();
}

CZxFilterItemInfo* CZxMSSQLFilterItemInfo::Clone() const
{
    return new CZxMSSQLFilterItemInfo(*this);
}

void CZxMSSQLFilterItemInfo::ThrowError(CZxMSSQLException::Error nError) const
{
    throw CZxMSSQLException(nError);
}

// A value of type 0 is treated like NULL. That case returns before the range check, so an unknown
// condition code with a NULL value does not throw.
CString CZxMSSQLFilterItemInfo::BuildOperator() const
{
    const CZxVariant* pValue = GetValue();
    if (pValue->IsNULL() || pValue->GetType() == 0)
        return GetCondition() != COND_EQUAL ? u" IS NOT " : u" IS ";
    // The code indexes OPERATORS directly, so this check has to come first, and the array must
    // keep the order of the condition codes.
    if (GetCondition() < COND_EQUAL || GetCondition() > COND_GREATER_EQUAL)
        ThrowError(CZxMSSQLException::ERR_INVALID_CONDITION);
    return OPERATORS[GetCondition()];
}

CString CZxMSSQLFilterItemInfo::BuildValue() const
{
    const CZxVariant* pValue = GetValue();
    if (pValue->IsNULL() || pValue->GetType() == 0)
        return u"NULL";
    CString strLiteral;
    if (!FormatLiteral(*pValue, strLiteral))
        ThrowError(CZxMSSQLException::ERR_INVALID_VALUE);
    return strLiteral;
}

// When this returns FALSE, strLiteral may already hold the refused text and must not be used;
// BuildValue throws in that case.
BOOL CZxMSSQLFilterItemInfo::FormatLiteral(const CZxVariant& value, CString& strLiteral)
{
    // The whole text: a NUL inside would otherwise end the value, or, written as it is, the statement.
    const CString strValue = value.GetText();
    switch (value.GetType())
    {
    case DT_TEXT:
        strLiteral = CZxMSSQLTypes::FormatString(strValue, TRUE);
        return TRUE;
    case DT_DATETIME:
        strLiteral = CZxMSSQLTypes::FormatString(strValue, FALSE);
        return TRUE;
    case DT_BOOLEAN:
        strLiteral = value.GetInt() != 0 || strValue.CompareNoCase(u"true") == 0 ? u"1" : u"0";
        return TRUE;
    case DT_NUMBER:
        strLiteral = strValue;
        strLiteral.Trim();
        // A comma would separate two expressions in SQL, so " 1,5 " is trimmed and becomes 1.5
        // before the check.
        strLiteral.Replace(u',', u'.');
        // Written unquoted, so it must be a number and nothing else.
        return CZxSqlText::IsNumberText(strLiteral);
    default:
        return FALSE;
    }
}
