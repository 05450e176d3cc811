#pragma once
#include <functional>

#include "CString.h"

class CZxFilterInfo;
class CZxFilterItemInfo;
class CZxVariant;

// Whether a row passes a filter's conditions, as a SQL server reads the rendered condition:
// AND binds before OR, groups in parentheses bind first. Values compare as numbers when both
// are numbers, else by their text; NULL only matches "= NULL" and "<> NULL" as IS [NOT] NULL.
class CTestFilterMatch
{
public:
    // The row's value of a column by name, or null when the row has no such column.
    using CValueOf = std::function<const CZxVariant*(const CString& strColumn)>;

    static bool Matches(const CZxFilterInfo* pFilter, const CValueOf& valueOf);
    static bool Satisfies(const CZxVariant& value, const CZxFilterItemInfo& condition);
    // Numbers by value, everything else by its text; NULL first.
    static int CompareValues(const CZxVariant& a, const CZxVariant& b);
};
