/*
 * Binds the generic script foreign key to the SQL Server dialect at construction and supplies its
 * polymorphic copy.
 */
#include "CZxMSSQLDumpForeignKeyInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpForeignKeyInfo::CZxMSSQLDumpForeignKeyInfo()
    : CZxDumpForeignKeyInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpForeignKeyInfo::CZxMSSQLDumpForeignKeyInfo(const CZxMSSQLDumpForeignKeyInfo& other) = default;

CZxMSSQLDumpForeignKeyInfo::~CZxMSSQLDumpForeignKeyInfo() = default;

CZxMSSQLDumpForeignKeyInfo* CZxMSSQLDumpForeignKeyInfo::Clone(int /*bOnlySelected*/) const
{
    // The selection flag has no effect here: the copy constructor takes the whole key, and the
    // caller owns the copy.
    return new CZxMSSQLDumpForeignKeyInfo(*this);
}
