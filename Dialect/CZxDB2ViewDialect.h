#pragma once
#include "CZxViewDialect.h"
#include "query/SelectItem.h"

// DB2's way of writing a view, shared by the DB2 script writer and whatever else renders a view
// for DB2: names in double quotes, constants as DB2 texts with control characters as CHR(n),
// FETCH FIRST n ROWS ONLY at the end (DB2 has no percent limit, and orders a view without one),
// "on" and operators in their standard forms, and || joining texts.
class CZxDB2ViewDialect : public CZxViewDialect
{
public:
    // The one instance; it holds no state.
    static const CZxDB2ViewDialect& Get();

    CString QuoteName(const CString& strName) const override;
    CString FormatViewConstant(const CString& strText) const override;
    CString BuildViewTop(bool bTop, int nCount, bool bPercent, bool bOrdered) const override;   // empty
    CString OrderNulls(const CString& strItem, const CString& strExpression, bool bNullsFirst) const override;
    CString BuildViewLimit(bool bTop, int nCount, bool bPercent) const override;
    bool WritesJoinConditionAlone() const override { return false; }
    bool WritesThirdOperand() const override { return false; }
    bool WritesColumnAliases() const override { return false; }
    CString ConcatOperator() const override { return u"||"; }
    int GetOrigin() const override { return SelectItem::ORIGIN_DB2; }
};
