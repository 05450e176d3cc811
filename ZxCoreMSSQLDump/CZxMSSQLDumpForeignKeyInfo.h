#pragma once
#include "CZxDumpForeignKeyInfo.h"

// A foreign key of a SQL Server script table.
class CZxMSSQLDumpForeignKeyInfo : public CZxDumpForeignKeyInfo
{
public:
    CZxMSSQLDumpForeignKeyInfo();
    CZxMSSQLDumpForeignKeyInfo(const CZxMSSQLDumpForeignKeyInfo& other);
    ~CZxMSSQLDumpForeignKeyInfo() override;

    CZxMSSQLDumpForeignKeyInfo* Clone(int bOnlySelected) const override;
    // The constraint clause (see BuildConstraint).
    CString MSSQLBuildQuery() const { return BuildConstraint(CString()); }
};
