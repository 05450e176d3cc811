/*
 * Reports the kind it was constructed with, and leaves it to the framework's copy constructor to
 * apply the selection flag when cloning.
 */
#include "CTestDatabaseInfo.h"

CTestDatabaseInfo::CTestDatabaseInfo(DBTypes nDBType) : m_nDBType(nDBType)
{
}

CTestDatabaseInfo::CTestDatabaseInfo(const CTestDatabaseInfo& other, int bOnlySelected)
    : CZxDatabaseInfo(other, bOnlySelected), m_nDBType(other.m_nDBType)
{
}

DBTypes CTestDatabaseInfo::GetDBType() const
{
    return m_nDBType;
}

CZxObjectInfo* CTestDatabaseInfo::Clone(int bOnlySelected) const
{
    return new CTestDatabaseInfo(*this, bOnlySelected);
}
