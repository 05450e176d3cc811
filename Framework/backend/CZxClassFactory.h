#pragma once
#include "DBTypes.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxTableInfo;
class CZxQueryInfo;
class CZxFieldInfo;
class CZxIndexInfo;
class CZxForeignKeyInfo;
class CZxFilterInfo;
class CZxFilterItemInfo;

// Makes empty metadata objects of a database kind, so that a parent restoring itself creates
// children of its own kind without naming a backend class. Each creator returns a new object
// owned by the caller, or null when the kind has no such class.
class CZxClassFactory
{
public:
    virtual ~CZxClassFactory() = default;

    virtual CZxDatabaseConnectionInfo* CreateDatabaseConnectionInfo(DBTypes nDBType) = 0;
    virtual CZxDatabaseInfo* CreateDatabaseInfo(DBTypes nDBType) = 0;
    virtual CZxTableInfo* CreateTableInfo(DBTypes nDBType) = 0;
    virtual CZxQueryInfo* CreateQueryInfo(DBTypes nDBType) = 0;
    virtual CZxFieldInfo* CreateFieldInfo(DBTypes nDBType) = 0;
    virtual CZxIndexInfo* CreateIndexInfo(DBTypes nDBType) = 0;
    virtual CZxForeignKeyInfo* CreateForeignKeyInfo(DBTypes nDBType) = 0;
    virtual CZxFilterInfo* CreateFilterInfo(DBTypes nDBType) = 0;
    virtual CZxFilterItemInfo* CreateFilterItemInfo(DBTypes nDBType) = 0;
};
