#pragma once
#include "CTestClassFactory.h"
#include "CZxTableInfo.h"

// A table of DB_TEST_KIND; everything but the kind and Clone is the framework's own code.
class CTestTableInfo : public CZxTableInfo
{
public:
    CTestTableInfo() = default;
    CTestTableInfo(const CTestTableInfo& other, int bOnlySelected);

    DBTypes GetDBType() const override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
};
