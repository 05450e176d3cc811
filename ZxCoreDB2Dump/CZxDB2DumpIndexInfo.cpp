/*
 * Ties an index description to the shared DB2 dialect; name, flags and packing text go to the base
 * unchanged.
 */
#include "CZxDB2DumpIndexInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpIndexInfo::CZxDB2DumpIndexInfo()
    : CZxDumpIndexInfo(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpIndexInfo::CZxDB2DumpIndexInfo(const CString& strName, int bPrimaryKey, int bUnique, int bFullText,
                                         const CString& strPacked)
    : CZxDumpIndexInfo(CZxDB2DumpDialect::Get(), strName, bPrimaryKey, bUnique, bFullText, strPacked)
{
}

CZxDB2DumpIndexInfo::CZxDB2DumpIndexInfo(const CZxDB2DumpIndexInfo& other) = default;

CZxDB2DumpIndexInfo::~CZxDB2DumpIndexInfo() = default;

CZxDB2DumpIndexInfo* CZxDB2DumpIndexInfo::Clone(int /*bOnlySelected*/) const
{
    // The flag is not used, so a request for selected parts gets the same copy as any other.
    return new CZxDB2DumpIndexInfo(*this);
}
