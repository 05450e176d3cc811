/*
 * Keeps the kind it was constructed with, and Clone copy-constructs, so copies report the same
 * kind.
 */
#include "CTestCoreConnectionInfo.h"

CTestCoreConnectionInfo::CTestCoreConnectionInfo(DBTypes nDBType, const CString& strDatabaseName)
    : m_nDBType(nDBType)
{
    SetDatabaseName(strDatabaseName);
}

CZxDatabaseConnectionInfo* CTestCoreConnectionInfo::Clone() const
{
    return new CTestCoreConnectionInfo(*this);
}
