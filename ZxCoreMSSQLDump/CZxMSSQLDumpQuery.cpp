/*
 * Ties the generic view writer to the SQL Server dialect for one view.
 */
#include "CZxMSSQLDumpQuery.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpQuery::CZxMSSQLDumpQuery(const CZxQueryInfo& queryInfo)
    : CZxDumpQuery(CZxMSSQLDumpDialect::Get(), queryInfo)
{
}

CZxMSSQLDumpQuery::~CZxMSSQLDumpQuery() = default;
