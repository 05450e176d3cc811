/*
 * Compares the requested kind with DB_TEST_KIND and either creates the matching double or returns
 * null. The factory keeps no pointer to what it creates, so freeing the object is left to the
 * receiver. The column doubles of indexes and foreign keys are not made here.
 */
#include "CTestClassFactory.h"

#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableInfo.h"

CZxDatabaseConnectionInfo* CTestClassFactory::CreateDatabaseConnectionInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestDatabaseConnectionInfo() : nullptr;
}

CZxDatabaseInfo* CTestClassFactory::CreateDatabaseInfo(DBTypes nDBType)
{
    // The constructor's default argument gives the new database DB_TEST_KIND; a test that wants
    // another kind constructs CTestDatabaseInfo itself.
    return nDBType == DB_TEST_KIND ? new CTestDatabaseInfo() : nullptr;
}

CZxTableInfo* CTestClassFactory::CreateTableInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestTableInfo() : nullptr;
}

CZxQueryInfo* CTestClassFactory::CreateQueryInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestQueryInfo() : nullptr;
}

CZxFieldInfo* CTestClassFactory::CreateFieldInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestFieldInfo() : nullptr;
}

CZxIndexInfo* CTestClassFactory::CreateIndexInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestIndexInfo() : nullptr;
}

CZxForeignKeyInfo* CTestClassFactory::CreateForeignKeyInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestForeignKeyInfo() : nullptr;
}

CZxFilterInfo* CTestClassFactory::CreateFilterInfo(DBTypes nDBType)
{
    // As with the database, the kind comes from the constructor's default argument.
    return nDBType == DB_TEST_KIND ? new CTestFilterInfo() : nullptr;
}

CZxFilterItemInfo* CTestClassFactory::CreateFilterItemInfo(DBTypes nDBType)
{
    return nDBType == DB_TEST_KIND ? new CTestFilterItemInfo() : nullptr;
}
