/*
 * Binds the description of a script destination to the shared SQL Server dialect object. Clone
 * goes through the copy constructor and returns a new object that the caller owns.
 */
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpDatabaseConnectionInfo::CZxMSSQLDumpDatabaseConnectionInfo()
    : CZxDumpDatabaseConnectionInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpDatabaseConnectionInfo::CZxMSSQLDumpDatabaseConnectionInfo(const CZxMSSQLDumpDatabaseConnectionInfo& other) = default;

CZxMSSQLDumpDatabaseConnectionInfo::~CZxMSSQLDumpDatabaseConnectionInfo() = default;

CZxMSSQLDumpDatabaseConnectionInfo* CZxMSSQLDumpDatabaseConnectionInfo::Clone() const
{
    return new CZxMSSQLDumpDatabaseConnectionInfo(*this);
}
