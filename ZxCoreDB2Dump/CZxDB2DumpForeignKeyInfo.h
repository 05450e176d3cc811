#pragma once
#include "CZxDumpForeignKeyInfo.h"

// A foreign key of a DB2 script table.
class CZxDB2DumpForeignKeyInfo : public CZxDumpForeignKeyInfo
{
public:
    CZxDB2DumpForeignKeyInfo();
    CZxDB2DumpForeignKeyInfo(const CZxDB2DumpForeignKeyInfo& other);
    ~CZxDB2DumpForeignKeyInfo() override;

    CZxDB2DumpForeignKeyInfo* Clone(int bOnlySelected) const override;
    // The constraint clause with the referenced table in strSchema (see BuildConstraint).
    CString DB2BuildQuery(const CString& strSchema) const { return BuildConstraint(strSchema); }
};
