/*
 * Turns a destination kind into a newly built type map. Server, dump, PHP and similar variants of
 * one database share a map class, since they fall through to the same case. The returned map
 * already has its rows, because the constructors fill them.
 */
#include "CZxCoreFieldTypeMappingFactory.h"

#include "CZxCoreFieldTypeMappingAccessDAO.h"
#include "CZxCoreFieldTypeMappingDB2.h"
#include "CZxCoreFieldTypeMappingFirebird.h"
#include "CZxCoreFieldTypeMappingFoxPro.h"
#include "CZxCoreFieldTypeMappingMSSQL.h"
#include "CZxCoreFieldTypeMappingMySQL.h"
#include "CZxCoreFieldTypeMappingOracle.h"
#include "CZxCoreFieldTypeMappingPostgreSQL.h"
#include "CZxCoreFieldTypeMappingSQLite.h"

// The caller owns the map, and each call builds a new one, so snapshots held by one map are not
// seen by another.
std::unique_ptr<CZxCoreFieldTypeMapping> CZxCoreFieldTypeMappingFactory::Create(DBTypes nDBType, const CString& strVersion)
{
    switch (nDBType)
    {
    case DB_MYSQL:
    case DB_MYSQL_DUMP:
    case DB_MYSQL_PHP:
        return std::make_unique<CZxCoreFieldTypeMappingMySQL>(strVersion);
    case DB_ACCESS:
        return std::make_unique<CZxCoreFieldTypeMappingAccessDAO>();
    case DB_POSTGRESQL:
    case DB_POSTGRESQL_DUMP:
    case DB_POSTGRESQL_PHP:
        return std::make_unique<CZxCoreFieldTypeMappingPostgreSQL>(strVersion);
    case DB_FOXPRO:
    case DB_FOXPRO_DUMP:
        return std::make_unique<CZxCoreFieldTypeMappingFoxPro>();
    case DB_SQLITE:
        return std::make_unique<CZxCoreFieldTypeMappingSQLite>();
    case DB_FIREBIRD:
    case DB_FIREBIRD_DUMP:
    case DB_INTERBASE:
        return std::make_unique<CZxCoreFieldTypeMappingFirebird>();
    case DB_ORACLE:
    case DB_ORACLE_DUMP:
        return std::make_unique<CZxCoreFieldTypeMappingOracle>();
    case DB_DB2:
    case DB_DB2_DUMP:
        return std::make_unique<CZxCoreFieldTypeMappingDB2>();
    case DB_MSSQL:
    case DB_MSSQL_DUMP:
    case DB_MSSQL_AZURE:
    case DB_MSSQL_ODBC:
        // The version is passed at construction because this map chooses its rows there; setting
        // it later would not add or remove any.
        return std::make_unique<CZxCoreFieldTypeMappingMSSQL>(strVersion);
    default:
        // Kinds not listed above have no map, so callers must test the result before using it.
        return nullptr;
    }
}
