/*
 * Ties a new table description to the shared DB2 dialect.
 */
#include "CZxDB2DumpTableInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpTableInfo::CZxDB2DumpTableInfo()
    : CZxDumpTableInfo(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpTableInfo::CZxDB2DumpTableInfo(const CZxDB2DumpTableInfo& other, int bOnlySelected)
    : CZxDumpTableInfo(other, bOnlySelected)
{
}

CZxDB2DumpTableInfo::~CZxDB2DumpTableInfo() = default;

CZxDB2DumpTableInfo* CZxDB2DumpTableInfo::Clone(int bOnlySelected) const
{
    // Unlike the field and index versions, this Clone passes the flag on to the base.
    return new CZxDB2DumpTableInfo(*this, bOnlySelected);
}
