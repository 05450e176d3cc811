/*
 * Clones through the copying constructor and passes bOnlySelected on, so a copy stays a table of
 * DB_TEST_KIND.
 */
#include "CTestTableInfo.h"

CTestTableInfo::CTestTableInfo(const CTestTableInfo& other, int bOnlySelected)
    : CZxTableInfo(other, bOnlySelected)
{
}

DBTypes CTestTableInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

CZxObjectInfo* CTestTableInfo::Clone(int bOnlySelected) const
{
    return new CTestTableInfo(*this, bOnlySelected);
}
