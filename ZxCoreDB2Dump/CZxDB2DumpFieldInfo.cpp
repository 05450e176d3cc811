/*
 * Binds a column description to the one shared DB2 dialect object.
 */
#include "CZxDB2DumpFieldInfo.h"

#include "CZxDB2DumpDialect.h"

CZxDB2DumpFieldInfo::CZxDB2DumpFieldInfo()
    : CZxDumpFieldInfo(CZxDB2DumpDialect::Get())
{
}

CZxDB2DumpFieldInfo::CZxDB2DumpFieldInfo(const CZxDB2DumpFieldInfo& other) = default;

CZxDB2DumpFieldInfo::~CZxDB2DumpFieldInfo() = default;

CZxDB2DumpFieldInfo* CZxDB2DumpFieldInfo::Clone(int /*bOnlySelected*/) const
{
    // The flag has no effect; the caller owns the copy.
    return new CZxDB2DumpFieldInfo(*this);
}
