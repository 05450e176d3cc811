/*
 * Keeps the SQL Server condition's behaviour but clones to the Azure class and replaces the
 * exception it throws.
 */
#include "CZxMSSQLAzureFilterItemInfo.h"

#include "CZxMSSQLAzureException.h"

CZxMSSQLAzureFilterItemInfo::CZxMSSQLAzureFilterItemInfo(const CString& strFieldID, int nCondition,
                                                         const CZxVariant& value, int nConditionAdd)
    : CZxMSSQLFilterItemInfo(strFieldID, nCondition, value, nConditionAdd)
{
}

CZxMSSQLAzureFilterItemInfo::~CZxMSSQLAzureFilterItemInfo() = default;

CZxFilterItemInfo* CZxMSSQLAzureFilterItemInfo::Clone() const
{
    return new CZxMSSQLAzureFilterItemInfo(*this);
}

// Never returns. The Azure exception derives from CZxMSSQLException, so handlers of the base type
// still catch it.
void CZxMSSQLAzureFilterItemInfo::ThrowError(CZxMSSQLException::Error nError) const
{
    throw CZxMSSQLAzureException(nError);
}
