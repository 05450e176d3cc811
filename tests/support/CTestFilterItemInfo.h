#pragma once
#include "CZxFilterItemInfo.h"

// A filter condition of DB_TEST_KIND rendered as "<column>" <comparison> <value text>, or
// "<column>" IS [NOT] NULL for a NULL value.
class CTestFilterItemInfo : public CZxFilterItemInfo
{
public:
    using CZxFilterItemInfo::CZxFilterItemInfo;

    CString BuildQuery() const override;
    CZxFilterItemInfo* Clone() const override;
};
