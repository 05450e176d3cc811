#pragma once
#include "CZxViewDialect.h"
#include "query/SelectItem.h"

// SQL Server's way of writing a view, shared by the live SQL Server backends and the SQL Server
// script writer: names in brackets, constants as N'' texts with control characters as NCHAR(n),
// TOP n [PERCENT] after SELECT (TOP 100 PERCENT for an ordered view, which SQL Server orders
// only with a TOP) and T-SQL's forms of "on" and operators.
class CZxMSSQLViewDialect : public CZxViewDialect
{
public:
    // The one instance; it holds no state.
    static const CZxMSSQLViewDialect& Get();

    CString QuoteName(const CString& strName) const override;
    CString FormatViewConstant(const CString& strText) const override;
    CString BuildViewTop(bool bTop, int nCount, bool bPercent, bool bOrdered) const override;
    CString OrderNulls(const CString& strItem, const CString& strExpression, bool bNullsFirst) const override;
    CString BuildViewLimit(bool bTop, int nCount, bool bPercent) const override;    // empty
    bool WritesJoinConditionAlone() const override { return true; }
    bool WritesThirdOperand() const override { return true; }
    bool WritesColumnAliases() const override { return true; }
    CString ConcatOperator() const override { return u"+"; }
    int GetOrigin() const override { return SelectItem::ORIGIN_MSSQL; }
};
