/*
 * Supplies the shared DB2 dialect to the view writer in CZxDumpQuery.
 */
#include "CZxDB2DumpQuery.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpQuery::CZxDB2DumpQuery(const CZxQueryInfo& queryInfo)
    : CZxDumpQuery(CZxDB2DumpDialect::Get(), queryInfo)
{
}

CZxDB2DumpQuery::~CZxDB2DumpQuery() = default;
