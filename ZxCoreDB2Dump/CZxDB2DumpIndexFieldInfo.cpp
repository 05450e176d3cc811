/*
 * Ties an index column to the shared DB2 dialect, so callers supply just the column's own values.
 */
#include "CZxDB2DumpIndexFieldInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpIndexFieldInfo::CZxDB2DumpIndexFieldInfo()
    : CZxDumpIndexFieldInfo(CZxDB2DumpDialect::Get())
{
}

// The three trailing ints convert silently into one another, so callers must keep their order.
CZxDB2DumpIndexFieldInfo::CZxDB2DumpIndexFieldInfo(const CString& strFieldID, int nOrder, int bNullable, int nSubPart)
    : CZxDumpIndexFieldInfo(CZxDB2DumpDialect::Get(), strFieldID, nOrder, bNullable, nSubPart)
{
}

CZxDB2DumpIndexFieldInfo::CZxDB2DumpIndexFieldInfo(const CZxDB2DumpIndexFieldInfo& other) = default;

CZxDB2DumpIndexFieldInfo::~CZxDB2DumpIndexFieldInfo() = default;

CZxDB2DumpIndexFieldInfo* CZxDB2DumpIndexFieldInfo::Clone() const
{
    // The caller owns the copy.
    return new CZxDB2DumpIndexFieldInfo(*this);
}
