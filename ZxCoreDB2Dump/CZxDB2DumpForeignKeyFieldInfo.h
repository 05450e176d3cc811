#pragma once
#include "CZxDumpForeignKeyFieldInfo.h"

// A column pair of a foreign key of a DB2 script table.
class CZxDB2DumpForeignKeyFieldInfo : public CZxDumpForeignKeyFieldInfo
{
public:
    CZxDB2DumpForeignKeyFieldInfo();
    // The own and the referenced field's IDs.
    CZxDB2DumpForeignKeyFieldInfo(const CString& strFieldID, const CString& strRefFieldID);
    CZxDB2DumpForeignKeyFieldInfo(const CZxDB2DumpForeignKeyFieldInfo& other);
    ~CZxDB2DumpForeignKeyFieldInfo() override;

    CZxDB2DumpForeignKeyFieldInfo* Clone() const override;
};
