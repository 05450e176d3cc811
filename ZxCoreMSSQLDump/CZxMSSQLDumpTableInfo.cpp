/*
 * Binds the generic script table to the SQL Server dialect and copies it, whole or by selection.
 */
#include "CZxMSSQLDumpTableInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpTableInfo::CZxMSSQLDumpTableInfo()
    : CZxDumpTableInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpTableInfo::CZxMSSQLDumpTableInfo(const CZxMSSQLDumpTableInfo& other, int bOnlySelected)
    : CZxDumpTableInfo(other, bOnlySelected)
{
}

CZxMSSQLDumpTableInfo::~CZxMSSQLDumpTableInfo() = default;

CZxMSSQLDumpTableInfo* CZxMSSQLDumpTableInfo::Clone(int bOnlySelected) const
{
    // Unlike the column and index copies, this one passes the selection flag on to the base class.
    return new CZxMSSQLDumpTableInfo(*this, bOnlySelected);
}
