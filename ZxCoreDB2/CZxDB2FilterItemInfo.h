#pragma once
#include "CZxFilterItemInfo.h"

// One condition of a DB2 row filter, rendered as "COLUMN" <operator> <value>.
class CZxDB2FilterItemInfo : public CZxFilterItemInfo
{
public:
    CZxDB2FilterItemInfo();
    CZxDB2FilterItemInfo(const CZxDB2FilterItemInfo& other);
    CZxDB2FilterItemInfo(const CString& strFieldID, int nCondition, const CZxVariant& value, int nConditionAdd);
    CZxDB2FilterItemInfo& operator=(const CZxDB2FilterItemInfo& other);
    ~CZxDB2FilterItemInfo() override;

    // The quoted column name, then the comparison and the value: a NULL value gives " IS NULL"
    // (" IS NOT NULL" for any condition but equality); texts and dates become literals with
    // their apostrophes doubled; numbers keep their decimal text ("," read as "."). A boolean or
    // binary value, a number that is no number, or an unknown comparison throws CZxDB2Exception.
    CString BuildQuery() const override;
    CZxFilterItemInfo* Clone() const override;

private:
    CString BuildOperator() const;
    CString BuildValue() const;
};
