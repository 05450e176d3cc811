#pragma once
#include "CZxIndexFieldInfo.h"

// One column of a DB2 index, named as the catalog names it, with its sort order.
class CZxDB2IndexFieldInfo : public CZxIndexFieldInfo
{
public:
    CZxDB2IndexFieldInfo();
    // nOrder 1 = ascending, 0 = descending; the last two arguments are not kept.
    CZxDB2IndexFieldInfo(const CString& strFieldName, int nOrder = 1, int nReserved = 0, long nReservedLength = 0);
    CZxDB2IndexFieldInfo(const CZxDB2IndexFieldInfo& other) = default;
    ~CZxDB2IndexFieldInfo() override;

    CZxIndexFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;
    // Order and nullability; the column itself is compared by the index.
    bool operator==(const CZxIndexFieldInfo& other) const override;
    bool operator!=(const CZxIndexFieldInfo& other) const override;
};
