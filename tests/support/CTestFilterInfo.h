#pragma once
#include "CTestClassFactory.h"
#include "CZxFilterInfo.h"

// A filter of a chosen kind (DB_TEST_KIND unless told) whose query is its joined conditions.
class CTestFilterInfo : public CZxFilterInfo
{
public:
    explicit CTestFilterInfo(DBTypes nDBType = DB_TEST_KIND);
    CTestFilterInfo(const CTestFilterInfo& other);

    DBTypes GetDBType() const override;
    CString BuildQuery() const override;
    CZxFilterInfo* Clone() const override;

private:
    DBTypes m_nDBType;
};
