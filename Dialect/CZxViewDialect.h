#pragma once
#include "CString.h"

// How one SQL product writes a view's SELECT text (CZxViewRenderer): its name quote, its string
// constants, its row limits and the few nodes it writes its own way. Each product's rules stand
// once, for its live backend and its script writer.
class CZxViewDialect
{
public:
    CZxViewDialect() = default;
    CZxViewDialect(const CZxViewDialect&) = delete;
    CZxViewDialect& operator=(const CZxViewDialect&) = delete;
    virtual ~CZxViewDialect() = default;

    // The name as one quoted identifier, its quote character doubled inside.
    virtual CString QuoteName(const CString& strName) const = 0;
    // A string constant of a view.
    virtual CString FormatViewConstant(const CString& strText) const = 0;
    // What follows SELECT [ALL|DISTINCT] for a row limit (bTop with nCount rows or percent) or,
    // without one, for an ordered view; and what ends the SELECT for the limit.
    virtual CString BuildViewTop(bool bTop, int nCount, bool bPercent, bool bOrdered) const = 0;
    virtual CString BuildViewLimit(bool bTop, int nCount, bool bPercent) const = 0;
    // T-SQL's forms of a few nodes: "on" writes its condition alone, and an operator writes a
    // third operand after the second.
    virtual bool WritesJoinConditionAlone() const = 0;
    virtual bool WritesThirdOperand() const = 0;
    // Whether a column reference that carries a source alias or an alias column name is written
    // by those (T-SQL) or, like every other, by its source and column.
    virtual bool WritesColumnAliases() const = 0;
    // The operator that joins two texts; the model names it "||".
    virtual CString ConcatOperator() const = 0;
    // The product it writes (SelectItem::Origin): a function, register, operator or type named
    // in another product's vocabulary goes through the translation tables.
    virtual int GetOrigin() const = 0;
    // A sort key (strItem, its direction included) that puts NULL first or last, where the
    // product's own place for NULL differs from the source's.
    virtual CString OrderNulls(const CString& strItem, const CString& strExpression, bool bNullsFirst) const = 0;
};
