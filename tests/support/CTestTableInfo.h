#pragma once
#include "CTestClassFactory.h"
#include "CZxTableInfo.h"

// A table of DB_TEST_KIND; its correctness walk is only its own code.
class CTestTableInfo : public CZxTableInfo
{
public:
    DBTypes GetDBType() const override;
    // A new table with clones of the fields (of the selected ones only when asked).
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    ZxTypeErrors GetCorrectAll(int bCheckSelected) override;
};
