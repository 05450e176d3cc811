/*
 * Describes a script destination by giving the general description the shared DB2 dialect.
 */
#include "CZxDB2DumpDatabaseConnectionInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpDatabaseConnectionInfo::CZxDB2DumpDatabaseConnectionInfo()
    : CZxDumpDatabaseConnectionInfo(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpDatabaseConnectionInfo::CZxDB2DumpDatabaseConnectionInfo(const CZxDB2DumpDatabaseConnectionInfo& other) = default;

CZxDB2DumpDatabaseConnectionInfo::~CZxDB2DumpDatabaseConnectionInfo() = default;

// Returns a new heap object made by the copy constructor; the caller has to delete it.
CZxDB2DumpDatabaseConnectionInfo* CZxDB2DumpDatabaseConnectionInfo::Clone() const
{
    return new CZxDB2DumpDatabaseConnectionInfo(*this);
}
