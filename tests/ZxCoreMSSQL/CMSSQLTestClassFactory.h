#pragma once
#include "backend/CZxClassFactory.h"

// Makes the SQL Server metadata classes for kind 8 and the SQL Azure ones for kind 20 (null for
// every other kind), as the engine's factory does, so that trees of both kinds can be restored
// from a session in tests.
class CMSSQLTestClassFactory : public CZxClassFactory
{
public:
    CZxDatabaseConnectionInfo* CreateDatabaseConnectionInfo(DBTypes nDBType) override;
    CZxDatabaseInfo* CreateDatabaseInfo(DBTypes nDBType) override;
    CZxTableInfo* CreateTableInfo(DBTypes nDBType) override;
    CZxQueryInfo* CreateQueryInfo(DBTypes nDBType) override;
    CZxFieldInfo* CreateFieldInfo(DBTypes nDBType) override;
    CZxIndexInfo* CreateIndexInfo(DBTypes nDBType) override;
    CZxForeignKeyInfo* CreateForeignKeyInfo(DBTypes nDBType) override;
    CZxFilterInfo* CreateFilterInfo(DBTypes nDBType) override;
    CZxFilterItemInfo* CreateFilterItemInfo(DBTypes nDBType) override;
};
