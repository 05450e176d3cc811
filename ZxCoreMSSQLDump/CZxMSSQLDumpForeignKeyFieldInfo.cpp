/*
 * Builds foreign key column pairs on the SQL Server dialect, either blank or from two field IDs,
 * and copies them polymorphically.
 */
#include "CZxMSSQLDumpForeignKeyFieldInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpForeignKeyFieldInfo::CZxMSSQLDumpForeignKeyFieldInfo()
    : CZxDumpForeignKeyFieldInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpForeignKeyFieldInfo::CZxMSSQLDumpForeignKeyFieldInfo(const CString& strFieldID, const CString& strRefFieldID)
    : CZxDumpForeignKeyFieldInfo(CZxMSSQLDumpDialect::Get(), strFieldID, strRefFieldID)
{
}

CZxMSSQLDumpForeignKeyFieldInfo::CZxMSSQLDumpForeignKeyFieldInfo(const CZxMSSQLDumpForeignKeyFieldInfo& other) = default;

CZxMSSQLDumpForeignKeyFieldInfo::~CZxMSSQLDumpForeignKeyFieldInfo() = default;

CZxMSSQLDumpForeignKeyFieldInfo* CZxMSSQLDumpForeignKeyFieldInfo::Clone() const
{
    // Copying through the derived class keeps the exact type when the caller holds only a base
    // pointer; the caller owns the result.
    return new CZxMSSQLDumpForeignKeyFieldInfo(*this);
}
