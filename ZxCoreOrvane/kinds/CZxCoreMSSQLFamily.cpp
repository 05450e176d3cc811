/*
 * Opens SQL Server connections, runs statements on them and builds the catalogue query texts. The
 * Build functions only return text and execute nothing; running it is left to the caller.
 */
#include "CZxCoreMSSQLFamily.h"

#include "backend/CZxDatabaseConnection.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLTypes.h"
#include "backend/CZxRecordsetQuery.h"
#include "CZxSqlText.h"

std::unique_ptr<CZxDatabaseConnection> CZxCoreMSSQLFamily::Connect(DatabaseConnectionInfo& info)
{
    auto pConnection = std::make_unique<DatabaseConnection>();
    pConnection->Create(&info);
    return pConnection;
}

std::unique_ptr<CZxRecordsetQuery> CZxCoreMSSQLFamily::RunQuery(CZxDatabaseConnection& connection,
                                                               const CString& strSQL)
{
    auto pQuery = std::make_unique<RecordsetQuery>();
    pQuery->Create(&connection, strSQL, 0);
    return pQuery;
}

CString CZxCoreMSSQLFamily::BuildDatabaseListQuery(CZxDatabaseConnection& connection)
{
    // SQL Server 2000 has no sys.databases, so the version is checked first. The results differ in
    // shape, three columns against five, and only the name keeps its place as the first column.
    if (CZxMSSQLTypes::IsLegacyServer(connection.GetDBMSVersion()))
        return u"SELECT name, dbid, mode FROM sysdatabases";
    return u"SELECT d.name db_name, d.database_id, d.state, d.user_access, d.is_read_only FROM sys.databases d "
           u"\t\t\t\t\t\t\t\t\t   WHERE d.name NOT IN ('master', 'tempdb', 'model', 'msdb')";
}

std::vector<CString> CZxCoreMSSQLFamily::BuildSchemaListQueries(const DatabaseConnectionInfo& info)
{
    // Order matters: USE changes the connection's current database, and the sys views describe
    // that database, so both statements must run on the same connection. The join yields one row
    // per table and GROUP BY folds them: a schema owning three tables is listed once.
    return {
        u"USE " + CZxSqlText::QuoteName(info.GetDatabaseName(), u'[', u']'),
        u"SELECT s.name FROM sys.schemas s \t\t\t\t\t\t\t\t\t   INNER JOIN sys.all_objects ao ON ao.schema_id = "
        u"s.schema_id \t\t\t\t\t\t\t\t\t   WHERE ao.type='u' \t\t\t\t\t\t\t\t\t   AND ao.object_id > 0 "
        u"\t\t\t\t\t\t\t\t\t   GROUP BY s.name \t\t\t\t\t\t\t\t\t   ORDER BY s.name;",
    };
}
