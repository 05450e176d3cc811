/*
 * Supplies the shared DB2 dialect to the statement handling in CZxDumpRecordsetQuery.
 */
#include "CZxDB2DumpRecordsetQuery.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpRecordsetQuery::CZxDB2DumpRecordsetQuery()
    : CZxDumpRecordsetQuery(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpRecordsetQuery::~CZxDB2DumpRecordsetQuery() = default;
