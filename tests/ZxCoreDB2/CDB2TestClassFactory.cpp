/*
 * Maps a database kind to newly allocated DB2 metadata objects, mostly through one template that
 * gives null for a kind other than DB_DB2. The factory keeps no pointer to what it makes, so the
 * objects are the caller's to release.
 */
#include "CDB2TestClassFactory.h"

#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2TableInfo.h"

namespace
{
// Needs a T that can be built without arguments; the return type of each caller then converts the
// pointer to its base class.
template <class T>
T* MakeFor(DBTypes nDBType)
{
    return nDBType == DB_DB2 ? new T() : nullptr;
}
} // namespace

CZxDatabaseConnectionInfo* CDB2TestClassFactory::CreateDatabaseConnectionInfo(DBTypes nDBType)
{
    // Built here and not by MakeFor because the constructor is given a client copy name.
    return nDBType == DB_DB2 ? new CZxDB2DatabaseConnectionInfo(u"quiltra") : nullptr;
}

CZxDatabaseInfo* CDB2TestClassFactory::CreateDatabaseInfo(DBTypes nDBType)
{
    return MakeFor<CZxDB2DatabaseInfo>(nDBType);
}

CZxTableInfo* CDB2TestClassFactory::CreateTableInfo(DBTypes nDBType)
{
    return MakeFor<CZxDB2TableInfo>(nDBType);
}

CZxQueryInfo* CDB2TestClassFactory::CreateQueryInfo(DBTypes)
{
    // Null even for DB_DB2, so a caller gets no query object from this factory.
    return nullptr;
}

CZxFieldInfo* CDB2TestClassFactory::CreateFieldInfo(DBTypes nDBType)
{
    return MakeFor<CZxDB2FieldInfo>(nDBType);
}

CZxIndexInfo* CDB2TestClassFactory::CreateIndexInfo(DBTypes nDBType)
{
    return MakeFor<CZxDB2IndexInfo>(nDBType);
}

CZxForeignKeyInfo* CDB2TestClassFactory::CreateForeignKeyInfo(DBTypes nDBType)
{
    return MakeFor<CZxDB2ForeignKeyInfo>(nDBType);
}

CZxFilterInfo* CDB2TestClassFactory::CreateFilterInfo(DBTypes nDBType)
{
    return MakeFor<CZxDB2FilterInfo>(nDBType);
}

CZxFilterItemInfo* CDB2TestClassFactory::CreateFilterItemInfo(DBTypes nDBType)
{
    return MakeFor<CZxDB2FilterItemInfo>(nDBType);
}
