/*
 * Declares an index description that callers build without naming a dialect.
 */
#pragma once
#include "CZxDumpIndexInfo.h"

// An index of a DB2 script table.
class CZxDB2DumpIndexInfo : public CZxDumpIndexInfo
{
public:
    CZxDB2DumpIndexInfo();
    CZxDB2DumpIndexInfo(const CString& strName, int bPrimaryKey, int bUnique, int bFullText, const CString& strPacked);
    CZxDB2DumpIndexInfo(const CZxDB2DumpIndexInfo& other);
    ~CZxDB2DumpIndexInfo() override;

    // Returns the concrete type, so callers need no cast.
    CZxDB2DumpIndexInfo* Clone(int bOnlySelected) const override;
};
