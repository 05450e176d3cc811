/*
 * Supplies the test kind and a Clone that copies the whole pair.
 */
#include "CTestForeignKeyFieldInfo.h"

CZxForeignKeyFieldInfo* CTestForeignKeyFieldInfo::Clone() const
{
    return new CTestForeignKeyFieldInfo(*this);
}

DBTypes CTestForeignKeyFieldInfo::GetDBType() const
{
    return DB_TEST_KIND;
}
