/*
 * Answers with fixed values or with text built from the database name, and clones itself through
 * its copy constructor.
 */
#include "CTestDatabaseConnectionInfo.h"

DBTypes CTestDatabaseConnectionInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

int CTestDatabaseConnectionInfo::IsFileWriter() const
{
    return FALSE;
}

CString CTestDatabaseConnectionInfo::GetDatabaseNameShort() const
{
    return GetDatabaseName();
}

CString CTestDatabaseConnectionInfo::GetDatabaseConnectionInfo() const
{
    // A database named shop reads "test database shop".
    return CString(u"test database ") + GetDatabaseName();
}

CZxDatabaseConnectionInfo* CTestDatabaseConnectionInfo::Clone() const
{
    return new CTestDatabaseConnectionInfo(*this);
}
