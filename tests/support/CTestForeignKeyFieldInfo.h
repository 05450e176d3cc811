#pragma once
#include "CTestClassFactory.h"
#include "CZxForeignKeyFieldInfo.h"

// A key column pair of DB_TEST_KIND; comparison is the framework's own.
class CTestForeignKeyFieldInfo : public CZxForeignKeyFieldInfo
{
public:
    using CZxForeignKeyFieldInfo::CZxForeignKeyFieldInfo;

    CZxForeignKeyFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;
};
