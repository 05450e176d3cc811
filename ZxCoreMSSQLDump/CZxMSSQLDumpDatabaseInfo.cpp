/*
 * Binds the script database to the shared SQL Server dialect object. Clone hands bOnlySelected on
 * to the base's copying constructor and returns a new object that the caller owns.
 */
#include "CZxMSSQLDumpDatabaseInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpDatabaseInfo::CZxMSSQLDumpDatabaseInfo()
    : CZxDumpDatabaseInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpDatabaseInfo::CZxMSSQLDumpDatabaseInfo(const CZxMSSQLDumpDatabaseInfo& other, int bOnlySelected)
    : CZxDumpDatabaseInfo(other, bOnlySelected)
{
}

CZxMSSQLDumpDatabaseInfo::~CZxMSSQLDumpDatabaseInfo() = default;

CZxMSSQLDumpDatabaseInfo* CZxMSSQLDumpDatabaseInfo::Clone(int bOnlySelected) const
{
    return new CZxMSSQLDumpDatabaseInfo(*this, bOnlySelected);
}
