/*
 * Opens SQL Azure connections, runs statements on them and builds the catalogue queries, hiding
 * the base family's functions of the same names. All of them are static, so the family type named
 * at compile time decides which version runs.
 */
#include "CZxCoreMSSQLAzureFamily.h"

#include "backend/CZxDatabaseConnection.h"
#include "CZxMSSQLAzureException.h"
#include "backend/CZxRecordsetQuery.h"
#include "CZxSqlText.h"

std::unique_ptr<CZxDatabaseConnection> CZxCoreMSSQLAzureFamily::Connect(DatabaseConnectionInfo& info)
{
    // Done before Create receives the same object; info is a reference, so the caller's
    // description keeps the change.
    info.SetDBName(info.GetDatabaseName());
    auto pConnection = std::make_unique<DatabaseConnection>();
    pConnection->Create(&info);
    return pConnection;
}

std::unique_ptr<CZxRecordsetQuery> CZxCoreMSSQLAzureFamily::RunQuery(CZxDatabaseConnection& connection,
                                                                    const CString& strSQL)
{
    auto pQuery = std::make_unique<RecordsetQuery>();
    pQuery->Create(&connection, strSQL, 0);
    return pQuery;
}

CString CZxCoreMSSQLAzureFamily::BuildDatabaseListQuery(CZxDatabaseConnection& /*connection*/)
{
    return u"select name from sysdatabases";
}

std::vector<CString> CZxCoreMSSQLAzureFamily::BuildSchemaListQueries(const DatabaseConnectionInfo& info)
{
    // A single statement names the database in its filter as a quoted literal, where the base
    // family first switches with USE.
    return {u"SELECT DISTINCT [SCHEMA_NAME] FROM INFORMATION_SCHEMA.SCHEMATA WHERE [CATALOG_NAME] = " +
            CZxSqlText::QuoteLiteral(info.GetDatabaseName()) + u" ORDER BY [SCHEMA_NAME]"};
}
