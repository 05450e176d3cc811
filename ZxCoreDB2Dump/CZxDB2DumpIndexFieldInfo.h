#pragma once
#include "CZxDumpIndexFieldInfo.h"

// A column of an index of a DB2 script table.
class CZxDB2DumpIndexFieldInfo : public CZxDumpIndexFieldInfo
{
public:
    CZxDB2DumpIndexFieldInfo();
    // The field ID with the sort order, nullability and sub-part length.
    CZxDB2DumpIndexFieldInfo(const CString& strFieldID, int nOrder, int bNullable, int nSubPart);
    CZxDB2DumpIndexFieldInfo(const CZxDB2DumpIndexFieldInfo& other);
    ~CZxDB2DumpIndexFieldInfo() override;

    CZxDB2DumpIndexFieldInfo* Clone() const override;
};
