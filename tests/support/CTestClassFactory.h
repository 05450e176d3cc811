#pragma once
#include "backend/CZxClassFactory.h"

// A database kind that no backend serves, so the framework's own behaviour is what is tested.
constexpr DBTypes DB_TEST_KIND = static_cast<DBTypes>(99);

// Makes the test doubles of DB_TEST_KIND (connection description, database, table, view,
// field, index, foreign key, filter, filter condition); every other kind gives null, as a
// factory does for a kind without such a class.
class CTestClassFactory : public CZxClassFactory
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
