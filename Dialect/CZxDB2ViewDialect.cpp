/*
 * Supplies the DB2 wording for the parts of a view, handing names and constants to the shared
 * quoting code.
 */
#include "CZxDB2ViewDialect.h"

#include "CZxDB2Types.h"
#include "CZxSqlText.h"

const CZxDB2ViewDialect& CZxDB2ViewDialect::Get()
{
    // Built on the first call, which C++ makes thread-safe.
    static const CZxDB2ViewDialect dialect;
    return dialect;
}

CString CZxDB2ViewDialect::QuoteName(const CString& strName) const
{
    return CZxSqlText::QuoteName(strName);
}

CString CZxDB2ViewDialect::FormatViewConstant(const CString& strText) const
{
    return CZxDB2Types::FormatString(strText);
}

CString CZxDB2ViewDialect::BuildViewTop(bool /*bTop*/, int /*nCount*/, bool /*bPercent*/, bool /*bOrdered*/) const
{
    return CString();
}

CString CZxDB2ViewDialect::BuildViewLimit(bool bTop, int nCount, bool bPercent) const
{
    // Stays empty for a percentage or when no limit is set.
    CString strLimit;
    if (bTop && !bPercent)
        strLimit.Format(u" FETCH FIRST %d ROWS ONLY", nCount);
    return strLimit;
}

CString CZxDB2ViewDialect::OrderNulls(const CString& strItem, const CString& /*strExpression*/, bool bNullsFirst) const
{
    // The placement is written out either way, so DB2's default order of nulls never applies.
    return strItem + (bNullsFirst ? u" NULLS FIRST" : u" NULLS LAST");
}
