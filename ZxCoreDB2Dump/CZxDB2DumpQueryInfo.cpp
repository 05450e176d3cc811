/*
 * Ties a view description to the shared DB2 dialect.
 */
#include "CZxDB2DumpQueryInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpQueryInfo::CZxDB2DumpQueryInfo()
    : CZxDumpQueryInfo(CZxDB2DumpDialect::Get())
{
}

// Accepts the general CZxQueryInfo, not just a DB2 one.
CZxDB2DumpQueryInfo::CZxDB2DumpQueryInfo(const CZxQueryInfo& other, int bOnlySelected)
    : CZxDumpQueryInfo(CZxDB2DumpDialect::Get(), other, bOnlySelected)
{
}

CZxDB2DumpQueryInfo::~CZxDB2DumpQueryInfo() = default;
