#pragma once
#include "CZxDumpIndexFieldInfo.h"

// A column of an index of a SQL Server script table.
class CZxMSSQLDumpIndexFieldInfo : public CZxDumpIndexFieldInfo
{
public:
    CZxMSSQLDumpIndexFieldInfo();
    // The field ID with the sort order, nullability and sub-part length.
    CZxMSSQLDumpIndexFieldInfo(const CString& strFieldID, int nOrder, int bNullable, int nSubPart);
    CZxMSSQLDumpIndexFieldInfo(const CZxMSSQLDumpIndexFieldInfo& other);
    ~CZxMSSQLDumpIndexFieldInfo() override;

    CZxMSSQLDumpIndexFieldInfo* Clone() const override;
};
