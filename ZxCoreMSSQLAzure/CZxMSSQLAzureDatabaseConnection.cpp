/*
 * Makes the inherited SQL Server connection work in Azure types by overriding three hooks: the
 * factory for structure objects and the two functions that throw. Both throwing functions raise
 * the same exception class, one from a message and number, the other from a driver error.
 */
#include "CZxMSSQLAzureDatabaseConnection.h"

#include "CZxMSSQLAzureDatabaseInfo.h"
#include "CZxMSSQLAzureException.h"
#include "CZxMSSQLAzureFieldInfo.h"
#include "CZxMSSQLAzureForeignKeyFieldInfo.h"
#include "CZxMSSQLAzureForeignKeyInfo.h"
#include "CZxMSSQLAzureIndexFieldInfo.h"
#include "CZxMSSQLAzureIndexInfo.h"
#include "CZxMSSQLAzureQueryInfo.h"
#include "CZxMSSQLAzureTableInfo.h"
#include "CZxMSSQLInfoFactory.h"

const CZxMSSQLInfoFactory& CZxMSSQLAzureDatabaseConnection::GetInfoFactory() const
{
    // One factory serves all connections of this class; being static, it outlives each of them, so
    // the returned reference stays valid.
    static const CZxMSSQLInfoFactoryOf<CZxMSSQLAzureDatabaseInfo, CZxMSSQLAzureTableInfo, CZxMSSQLAzureFieldInfo,
                                       CZxMSSQLAzureIndexInfo, CZxMSSQLAzureIndexFieldInfo, CZxMSSQLAzureForeignKeyInfo,
                                       CZxMSSQLAzureForeignKeyFieldInfo, CZxMSSQLAzureQueryInfo>
        factory;
    return factory;
}

void CZxMSSQLAzureDatabaseConnection::ThrowError(const CString& strMessage, int nNumber) const
{
    throw CZxMSSQLAzureException(strMessage, nNumber);
}

void CZxMSSQLAzureDatabaseConnection::ThrowDriverError(const CZxOdbcError& error) const
{
    throw CZxMSSQLAzureException(error);
}
