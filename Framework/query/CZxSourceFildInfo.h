#pragma once
#include "CZxObjectInfo.h"

// Base of every column-like item: a table's field (CZxFieldInfo) and a view's alias column
// (CZxAliasInfo). It adds nothing; it names what lookups of columns return.
class CZxSourceFildInfo : public CZxObjectInfo
{
public:
    CZxSourceFildInfo();
    CZxSourceFildInfo(const CZxSourceFildInfo& other);
    ~CZxSourceFildInfo() override;
};
