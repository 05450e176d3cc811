#pragma once
#include "CTestClassFactory.h"
#include "CZxIndexFieldInfo.h"

// An index column of DB_TEST_KIND; two columns are equal when order, nullability and sub-part
// length are, whatever they refer to.
class CTestIndexFieldInfo : public CZxIndexFieldInfo
{
public:
    using CZxIndexFieldInfo::CZxIndexFieldInfo;

    CZxIndexFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;
    bool operator==(const CZxIndexFieldInfo& other) const override;
    bool operator!=(const CZxIndexFieldInfo& other) const override;
};
