/*
 * Supplies the shared DB2 dialect to the row handling in CZxDumpRecordset.
 */
#include "CZxDB2DumpRecordset.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpRecordset::CZxDB2DumpRecordset()
    : CZxDumpRecordset(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpRecordset::~CZxDB2DumpRecordset() = default;
