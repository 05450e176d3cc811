/*
 * Ties a foreign key's column pair to the shared DB2 dialect, so callers supply just the two field
 * IDs.
 */
#include "CZxDB2DumpForeignKeyFieldInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpForeignKeyFieldInfo::CZxDB2DumpForeignKeyFieldInfo()
    : CZxDumpForeignKeyFieldInfo(CZxDB2DumpDialect::Get())
{
}

// The order matters: both IDs are strings, so swapped arguments would still compile.
CZxDB2DumpForeignKeyFieldInfo::CZxDB2DumpForeignKeyFieldInfo(const CString& strFieldID, const CString& strRefFieldID)
    : CZxDumpForeignKeyFieldInfo(CZxDB2DumpDialect::Get(), strFieldID, strRefFieldID)
{
}

CZxDB2DumpForeignKeyFieldInfo::CZxDB2DumpForeignKeyFieldInfo(const CZxDB2DumpForeignKeyFieldInfo& other) = default;

CZxDB2DumpForeignKeyFieldInfo::~CZxDB2DumpForeignKeyFieldInfo() = default;

CZxDB2DumpForeignKeyFieldInfo* CZxDB2DumpForeignKeyFieldInfo::Clone() const
{
    // The caller owns the copy.
    return new CZxDB2DumpForeignKeyFieldInfo(*this);
}
