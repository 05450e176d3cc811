#pragma once
#include "CTestClassFactory.h"
#include "CZxDatabaseInfo.h"

// A database of DB_TEST_KIND, or of another kind when a test needs the framework's behaviour
// for that kind; everything else is the framework's own code.
class CTestDatabaseInfo : public CZxDatabaseInfo
{
public:
    explicit CTestDatabaseInfo(DBTypes nDBType = DB_TEST_KIND);
    CTestDatabaseInfo(const CTestDatabaseInfo& other, int bOnlySelected);

    DBTypes GetDBType() const override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;

private:
    DBTypes m_nDBType;
};
