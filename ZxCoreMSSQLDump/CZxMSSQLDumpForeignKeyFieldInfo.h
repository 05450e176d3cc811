#pragma once
#include "CZxDumpForeignKeyFieldInfo.h"

// A column pair of a foreign key of a SQL Server script table.
class CZxMSSQLDumpForeignKeyFieldInfo : public CZxDumpForeignKeyFieldInfo
{
public:
    CZxMSSQLDumpForeignKeyFieldInfo();
    // The own and the referenced field's IDs.
    CZxMSSQLDumpForeignKeyFieldInfo(const CString& strFieldID, const CString& strRefFieldID);
    CZxMSSQLDumpForeignKeyFieldInfo(const CZxMSSQLDumpForeignKeyFieldInfo& other);
    ~CZxMSSQLDumpForeignKeyFieldInfo() override;

    CZxMSSQLDumpForeignKeyFieldInfo* Clone() const override;
};
