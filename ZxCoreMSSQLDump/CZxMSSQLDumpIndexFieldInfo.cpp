/*
 * Builds index columns on the SQL Server dialect, either blank or from given values, and copies
 * them polymorphically.
 */
#include "CZxMSSQLDumpIndexFieldInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpIndexFieldInfo::CZxMSSQLDumpIndexFieldInfo()
    : CZxDumpIndexFieldInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpIndexFieldInfo::CZxMSSQLDumpIndexFieldInfo(const CString& strFieldID, int nOrder, int bNullable, int nSubPart)
    : CZxDumpIndexFieldInfo(CZxMSSQLDumpDialect::Get(), strFieldID, nOrder, bNullable, nSubPart)
{
}

CZxMSSQLDumpIndexFieldInfo::CZxMSSQLDumpIndexFieldInfo(const CZxMSSQLDumpIndexFieldInfo& other) = default;

CZxMSSQLDumpIndexFieldInfo::~CZxMSSQLDumpIndexFieldInfo() = default;

CZxMSSQLDumpIndexFieldInfo* CZxMSSQLDumpIndexFieldInfo::Clone() const
{
    // Built by the copy constructor, so the exact type survives a call through a base pointer; the
    // caller owns the result.
    return new CZxMSSQLDumpIndexFieldInfo(*this);
}
