/*
 * Ties the generic script row writer to the SQL Server dialect.
 */
#include "CZxMSSQLDumpRecordset.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpRecordset::CZxMSSQLDumpRecordset()
    : CZxDumpRecordset(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpRecordset::~CZxMSSQLDumpRecordset() = default;
