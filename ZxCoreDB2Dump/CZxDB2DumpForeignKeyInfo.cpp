/*
 * Ties a foreign key description to the shared DB2 dialect and copies it by its concrete type.
 */
#include "CZxDB2DumpForeignKeyInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpForeignKeyInfo::CZxDB2DumpForeignKeyInfo()
    : CZxDumpForeignKeyInfo(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpForeignKeyInfo::CZxDB2DumpForeignKeyInfo(const CZxDB2DumpForeignKeyInfo& other) = default;

CZxDB2DumpForeignKeyInfo::~CZxDB2DumpForeignKeyInfo() = default;

CZxDB2DumpForeignKeyInfo* CZxDB2DumpForeignKeyInfo::Clone(int /*bOnlySelected*/) const
{
    // The flag is ignored; the caller owns the copy.
    return new CZxDB2DumpForeignKeyInfo(*this);
}
