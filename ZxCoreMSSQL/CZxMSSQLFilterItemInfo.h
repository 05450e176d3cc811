#pragma once
#include "CString.h"
#include "CZxFilterItemInfo.h"
#include "CZxMSSQLException.h"

// One condition of a SQL Server row filter, rendered as [column] <operator> <value>. The SQL
// Azure condition derives from it.
class CZxMSSQLFilterItemInfo : public CZxFilterItemInfo
{
public:
    CZxMSSQLFilterItemInfo() = default;
    CZxMSSQLFilterItemInfo(const CZxMSSQLFilterItemInfo& other) = default;
    CZxMSSQLFilterItemInfo(const CString& strFieldID, int nCondition, const CZxVariant& value, int nConditionAdd);
    CZxMSSQLFilterItemInfo& operator=(const CZxMSSQLFilterItemInfo& other) = default;
    ~CZxMSSQLFilterItemInfo() override;

    // The bracketed column name, then the comparison and the value: a NULL value gives " IS NULL"
    // (" IS NOT NULL" for any condition but equality); a text becomes N'...' and a date or time
    // '...', their apostrophes doubled and control characters as NCHAR(n) / CHAR(n); a number keeps its decimal text ("," read as "."); a
    // boolean is 1 or 0. Binary data, a number that is no number or an unknown comparison throws
    // the library's exception.
    CString BuildQuery() const override;
    CZxFilterItemInfo* Clone() const override;

protected:
    // Throws the family's exception with one of the library's errors.
    [[noreturn]] virtual void ThrowError(CZxMSSQLException::Error nError) const;

private:
    CString BuildOperator() const;
    CString BuildValue() const;
    // The literal of a value that is not NULL; FALSE when it has none.
    static BOOL FormatLiteral(const CZxVariant& value, CString& strLiteral);
};
