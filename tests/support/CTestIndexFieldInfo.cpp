/*
 * Compares index columns by their settings alone, so columns of different fields can be equal.
 */
#include "CTestIndexFieldInfo.h"

CZxIndexFieldInfo* CTestIndexFieldInfo::Clone() const
{
    return new CTestIndexFieldInfo(*this);
}

DBTypes CTestIndexFieldInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

bool CTestIndexFieldInfo::operator==(const CZxIndexFieldInfo& other) const
{
    return GetOrder() == other.GetOrder() && GetNULLable() == other.GetNULLable() && GetSubPart() == other.GetSubPart();
}

bool CTestIndexFieldInfo::operator!=(const CZxIndexFieldInfo& other) const
{
    // Negates operator== so that the two cannot disagree.
    return !(*this == other);
}
