#pragma once
#include "CTestClassFactory.h"
#include "CZxForeignKeyInfo.h"

// A foreign key of DB_TEST_KIND that stores its two actions; everything else is the
// framework's own code.
class CTestForeignKeyInfo : public CZxForeignKeyInfo
{
public:
    CTestForeignKeyInfo() = default;
    CTestForeignKeyInfo(const CTestForeignKeyInfo& other) = default;

    DBTypes GetDBType() const override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    ForeignActions GetActionUpdate() const override;
    ForeignActions GetActionDelete() const override;
    void SetActionUpdate(ForeignActions nAction) override;
    void SetActionDelete(ForeignActions nAction) override;

private:
    ForeignActions m_nActionUpdate = FA_NO_ACTION;
    ForeignActions m_nActionDelete = FA_NO_ACTION;
};
