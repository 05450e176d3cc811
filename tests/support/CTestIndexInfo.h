#pragma once
#include "CTestClassFactory.h"
#include "CZxIndexInfo.h"

// An index of DB_TEST_KIND that stores its primary-key and unique flags; comparison and
// everything else is the framework's own code.
class CTestIndexInfo : public CZxIndexInfo
{
public:
    CTestIndexInfo() = default;
    CTestIndexInfo(const CTestIndexInfo& other) = default;

    DBTypes GetDBType() const override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    int GetPrimaryKey() const override;
    int GetUnique() const override;
    void SetPrimaryKey(int bPrimaryKey) override;
    void SetUnique(int bUnique) override;

private:
    int m_bPrimaryKey = 0;
    int m_bUnique = 0;
};
