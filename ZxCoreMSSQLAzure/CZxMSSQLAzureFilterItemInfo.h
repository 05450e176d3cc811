#pragma once
#include "CZxMSSQLFilterItemInfo.h"

// A condition of a SQL Azure row filter: the SQL Server condition, failing with the Azure
// library's exception.
class CZxMSSQLAzureFilterItemInfo : public CZxMSSQLFilterItemInfo
{
public:
    CZxMSSQLAzureFilterItemInfo() = default;
    CZxMSSQLAzureFilterItemInfo(const CZxMSSQLAzureFilterItemInfo& other) = default;
    CZxMSSQLAzureFilterItemInfo(const CString& strFieldID, int nCondition, const CZxVariant& value,
                                int nConditionAdd);
    CZxMSSQLAzureFilterItemInfo& operator=(const CZxMSSQLAzureFilterItemInfo& other) = default;
    ~CZxMSSQLAzureFilterItemInfo() override;

    CZxFilterItemInfo* Clone() const override;

protected:
    [[noreturn]] void ThrowError(CZxMSSQLException::Error nError) const override;
};
