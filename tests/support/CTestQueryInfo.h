#pragma once
#include "CTestClassFactory.h"
#include "query/CZxQueryInfo.h"

// A view of DB_TEST_KIND that renders itself the way a script writer does: names resolved
// first, then "SELECT <select list> FROM <from list>", items joined by ", ".
class CTestQueryInfo : public CZxQueryInfo
{
public:
    CTestQueryInfo() = default;
    CTestQueryInfo(const CTestQueryInfo& other, int bOnlySelected);

    DBTypes GetDBType() const override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    CString BuildQuerySQL() override;

private:
    static CString BuildList(const CList<SelectItem*>& list);
};
