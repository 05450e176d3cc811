#include "CTestClassFactory.h"

#include "CTestFieldInfo.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "CTestTableInfo.h"

CZxDatabaseConnectionInfo* CTestClassFactory::CreateDatabaseConnectionInfo(DBTypes /*nDBType*/)
{
    return nullptr;
}

CZxDatabaseInfo* CTestClassFactory::CreateDatabaseInfo(DBTypes /*nDBType*/)
{
    return nullptr;
}

CZxTableInfo* CTestClassFactory::CreateTableInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestTableInfo() : nullptr;
}

CZxQueryInfo* CTestClassFactory::CreateQueryInfo(DBTypes /*nDBType*/)
{
    return nullptr;
}

CZxFieldInfo* CTestClassFactory::CreateFieldInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestFieldInfo() : nullptr;
}

CZxIndexInfo* CTestClassFactory::CreateIndexInfo(DBTypes /*nDBType*/)
{
    return nullptr;
}

CZxForeignKeyInfo* CTestClassFactory::CreateForeignKeyInfo(DBTypes /*nDBType*/)
{
    return nullptr;
}

CZxFilterInfo* CTestClassFactory::CreateFilterInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestFilterInfo() : nullptr;
}

CZxFilterItemInfo* CTestClassFactory::CreateFilterItemInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestFilterItemInfo() : nullptr;
}
