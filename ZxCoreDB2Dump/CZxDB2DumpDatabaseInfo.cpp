/*
 * Gives the general script database description the shared DB2 dialect.
 */
#include "CZxDB2DumpDatabaseInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpDatabaseInfo::CZxDB2DumpDatabaseInfo()
    : CZxDumpDatabaseInfo(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpDatabaseInfo::CZxDB2DumpDatabaseInfo(const CZxDB2DumpDatabaseInfo& other, int bOnlySelected)
    : CZxDumpDatabaseInfo(other, bOnlySelected)
{
}

CZxDB2DumpDatabaseInfo::~CZxDB2DumpDatabaseInfo() = default;

// The base's copy constructor receives bOnlySelected and does the copying; the caller has to
// delete the result.
CZxDB2DumpDatabaseInfo* CZxDB2DumpDatabaseInfo::Clone(int bOnlySelected) const
{
    return new CZxDB2DumpDatabaseInfo(*this, bOnlySelected);
}
