/*
 * Returns the framework's joined conditions unchanged as the query; clones keep the chosen kind
 * because the defaulted copy constructor copies it.
 */
#include "CTestFilterInfo.h"

CTestFilterInfo::CTestFilterInfo(DBTypes nDBType)
    : m_nDBType(nDBType)
{
}

CTestFilterInfo::CTestFilterInfo(const CTestFilterInfo& other) = default;

DBTypes CTestFilterInfo::GetDBType() const
{
    return m_nDBType;
}

CString CTestFilterInfo::BuildQuery() const
{
    return JoinConditions();
}

CZxFilterInfo* CTestFilterInfo::Clone() const
{
    return new CTestFilterInfo(*this);
}
