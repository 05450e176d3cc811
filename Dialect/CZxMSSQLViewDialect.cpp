/*
 * Composes the T-SQL pieces of a view's SELECT text; quoting and literals are left to
 * CZxMSSQLTypes.
 */
#include "CZxMSSQLViewDialect.h"

#include "CZxMSSQLTypes.h"

const CZxMSSQLViewDialect& CZxMSSQLViewDialect::Get()
{
    static const CZxMSSQLViewDialect dialect;
    return dialect;
}

CString CZxMSSQLViewDialect::QuoteName(const CString& strName) const
{
    return CZxMSSQLTypes::QuoteName(strName);
}

CString CZxMSSQLViewDialect::FormatViewConstant(const CString& strText) const
{
    return CZxMSSQLTypes::FormatString(strText, TRUE);
}

CString CZxMSSQLViewDialect::BuildViewTop(bool bTop, int nCount, bool bPercent, bool bOrdered) const
{
    CString strTop;
    // A row limit goes before ordering: bTop with 5 and bPercent gives " TOP 5 PERCENT ", and
    // bOrdered counts just without bTop.
    if (bTop)
        strTop.Format(bPercent ? u" TOP %d PERCENT " : u" TOP %d ", nCount);
    else if (bOrdered)
        strTop = u"TOP 100 PERCENT ";
    return strTop;
}

CString CZxMSSQLViewDialect::BuildViewLimit(bool /*bTop*/, int /*nCount*/, bool /*bPercent*/) const
{
    return CString();
}

// strItem may end in a direction such as DESC, which a CASE cannot hold, so the tested expression
// comes separately.
CString CZxMSSQLViewDialect::OrderNulls(const CString& strItem, const CString& strExpression, bool bNullsFirst) const
{
    // T-SQL has no NULLS FIRST or LAST: a key before the item sorts NULL to its place.
    return u"CASE WHEN " + strExpression + (bNullsFirst ? u" IS NULL THEN 0 ELSE 1 END," : u" IS NULL THEN 1 ELSE 0 END,") +
           strItem;
}
