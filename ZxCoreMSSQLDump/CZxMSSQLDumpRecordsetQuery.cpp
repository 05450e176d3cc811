/*
 * Ties the generic script statement to the SQL Server dialect at construction.
 */
#include "CZxMSSQLDumpRecordsetQuery.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpRecordsetQuery::CZxMSSQLDumpRecordsetQuery()
    : CZxDumpRecordsetQuery(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpRecordsetQuery::~CZxMSSQLDumpRecordsetQuery() = default;
