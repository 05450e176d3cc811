#pragma once
#include "backend/CZxClassFactory.h"

// Makes the DB2 metadata classes for kind DB_DB2 (null for every other kind), as the engine's
// factory does, so that DB2 trees can be restored from a session in tests.
class CDB2TestClassFactory : public CZxClassFactory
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
