/*
 * Builds index descriptions on the SQL Server dialect, either blank or from a name, flags and a
 * packed text that the base class receives unchanged.
 */
#include "CZxMSSQLDumpIndexInfo.h"

#include "CZxMSSQLDumpDialect.h"

CZxMSSQLDumpIndexInfo::CZxMSSQLDumpIndexInfo()
    : CZxDumpIndexInfo(CZxMSSQLDumpDialect::Get())
{
}

CZxMSSQLDumpIndexInfo::CZxMSSQLDumpIndexInfo(const CString& strName, int bPrimaryKey, int bUnique, int bFullText,
                                             const CString& strPacked)
    : CZxDumpIndexInfo(CZxMSSQLDumpDialect::Get(), strName, bPrimaryKey, bUnique, bFullText, strPacked)
{
}

CZxMSSQLDumpIndexInfo::CZxMSSQLDumpIndexInfo(const CZxMSSQLDumpIndexInfo& other) = default;

CZxMSSQLDumpIndexInfo::~CZxMSSQLDumpIndexInfo() = default;

CZxMSSQLDumpIndexInfo* CZxMSSQLDumpIndexInfo::Clone(int /*bOnlySelected*/) const
{
    // The selection flag is ignored, so the index is copied whole; the caller owns the copy.
    return new CZxMSSQLDumpIndexInfo(*this);
}
