/*
 * Creates metadata objects of the SQL Server or the SQL Azure family according to the database
 * kind asked for. Each override only names its pair of classes, and one template makes the choice.
 * The objects come from plain new, so whoever asks for one has to take care of deleting it.
 */
#include "CMSSQLTestClassFactory.h"

#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLAzureDatabaseInfo.h"
#include "CZxMSSQLAzureFieldInfo.h"
#include "CZxMSSQLAzureFilterInfo.h"
#include "CZxMSSQLAzureFilterItemInfo.h"
#include "CZxMSSQLAzureForeignKeyInfo.h"
#include "CZxMSSQLAzureIndexInfo.h"
#include "CZxMSSQLAzureQueryInfo.h"
#include "CZxMSSQLAzureTableInfo.h"

namespace
{
// The class of the SQL Server family for kind 8, of the SQL Azure family for kind 20.
template <class TServer, class TAzure>
TServer* MakeFor(DBTypes nDBType)
{
    // The Azure class is returned through a pointer to the server class, so it has to derive from
    // it. Exchanging the two template arguments therefore does not compile.
    if (nDBType == DB_MSSQL)
        return new TServer();
    // Any other kind gives null, which callers have to expect.
    return nDBType == DB_MSSQL_AZURE ? new TAzure() : nullptr;
}
} // namespace

// Both arguments have to describe the same sort of object; the result is then returned as the
// general base class that the factory interface declares.
CZxDatabaseConnectionInfo* CMSSQLTestClassFactory::CreateDatabaseConnectionInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLDatabaseConnectionInfo, CZxMSSQLAzureDatabaseConnectionInfo>(nDBType);
}

CZxDatabaseInfo* CMSSQLTestClassFactory::CreateDatabaseInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLDatabaseInfo, CZxMSSQLAzureDatabaseInfo>(nDBType);
}

CZxTableInfo* CMSSQLTestClassFactory::CreateTableInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLTableInfo, CZxMSSQLAzureTableInfo>(nDBType);
}

CZxQueryInfo* CMSSQLTestClassFactory::CreateQueryInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLQueryInfo, CZxMSSQLAzureQueryInfo>(nDBType);
}

CZxFieldInfo* CMSSQLTestClassFactory::CreateFieldInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLFieldInfo, CZxMSSQLAzureFieldInfo>(nDBType);
}

CZxIndexInfo* CMSSQLTestClassFactory::CreateIndexInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLIndexInfo, CZxMSSQLAzureIndexInfo>(nDBType);
}

CZxForeignKeyInfo* CMSSQLTestClassFactory::CreateForeignKeyInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLForeignKeyInfo, CZxMSSQLAzureForeignKeyInfo>(nDBType);
}

CZxFilterInfo* CMSSQLTestClassFactory::CreateFilterInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLFilterInfo, CZxMSSQLAzureFilterInfo>(nDBType);
}

CZxFilterItemInfo* CMSSQLTestClassFactory::CreateFilterItemInfo(DBTypes nDBType)
{
    return MakeFor<CZxMSSQLFilterItemInfo, CZxMSSQLAzureFilterItemInfo>(nDBType);
}
