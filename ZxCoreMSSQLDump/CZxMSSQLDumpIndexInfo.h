/*
 * Declares the index description whose constructors supply the SQL Server dialect themselves, so
 * callers never pass one.
 */
#pragma once
#include "CZxDumpIndexInfo.h"

// An index of a SQL Server script table.
class CZxMSSQLDumpIndexInfo : public CZxDumpIndexInfo
{
public:
    CZxMSSQLDumpIndexInfo();
    CZxMSSQLDumpIndexInfo(const CString& strName, int bPrimaryKey, int bUnique, int bFullText, const CString& strPacked);
    CZxMSSQLDumpIndexInfo(const CZxMSSQLDumpIndexInfo& other);
    ~CZxMSSQLDumpIndexInfo() override;

    // Returns a new object owned by the caller; bOnlySelected does not change it.
    CZxMSSQLDumpIndexInfo* Clone(int bOnlySelected) const override;
};
