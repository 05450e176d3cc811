/*
 * Builds a script view on the SQL Server dialect, either blank or from a view of any kind, since
 * the source is taken as the general CZxQueryInfo.
 */
#include "CZxMSSQLDumpQueryInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpQueryInfo::CZxMSSQLDumpQueryInfo()
    : CZxDumpQueryInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpQueryInfo::CZxMSSQLDumpQueryInfo(const CZxQueryInfo& other, int bOnlySelected)
    : CZxDumpQueryInfo(CZxMSSQLDumpDialect::Get(), other, bOnlySelected)
{
}

CZxMSSQLDumpQueryInfo::~CZxMSSQLDumpQueryInfo() = default;
