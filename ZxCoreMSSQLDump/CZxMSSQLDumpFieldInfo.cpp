/*
 * Binds the generic script column to the SQL Server dialect at construction and lets it copy
 * itself as its own type.
 */
#include "CZxMSSQLDumpFieldInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpFieldInfo::CZxMSSQLDumpFieldInfo()
    : CZxDumpFieldInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpFieldInfo::CZxMSSQLDumpFieldInfo(const CZxMSSQLDumpFieldInfo& other) = default;

CZxMSSQLDumpFieldInfo::~CZxMSSQLDumpFieldInfo() = default;

CZxMSSQLDumpFieldInfo* CZxMSSQLDumpFieldInfo::Clone(int /*bOnlySelected*/) const
{
    // The selection flag is ignored: the copy constructor copies the whole column, and the caller
    // owns the new object.
    return new CZxMSSQLDumpFieldInfo(*this);
}
