#pragma once
#include "CZxCoreMSSQLFamily.h"
#include "CZxMSSQLAzureDatabaseConnection.h"
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLAzureDatabaseInfo.h"
#include "CZxMSSQLAzureFieldInfo.h"
#include "CZxMSSQLAzureFunction.h"
#include "CZxMSSQLAzureQuery.h"
#include "CZxMSSQLAzureFilterInfo.h"
#include "CZxMSSQLAzureFilterItemInfo.h"
#include "CZxMSSQLAzureForeignKeyInfo.h"
#include "CZxMSSQLAzureIndexInfo.h"
#include "CZxMSSQLAzureQueryInfo.h"
#include "CZxMSSQLAzureRecordset.h"
#include "CZxMSSQLAzureRecordsetQuery.h"
#include "CZxMSSQLAzureTable.h"
#include "CZxMSSQLAzureTableInfo.h"
#include "CZxMSSQLAzureTableSet.h"

// The live SQL Azure family (kind 20): the SQL Server family with its own classes and
// exception, no column object, a connection to the Azure database the description names, and
// the catalog statements SQL Azure answers.
struct CZxCoreMSSQLAzureFamily : CZxCoreMSSQLFamily
{
    static constexpr DBTypes DB_TYPE = DB_MSSQL_AZURE;
    static constexpr bool HAS_FIELDS = false;

    using DatabaseConnectionInfo = CZxMSSQLAzureDatabaseConnectionInfo;
    using DatabaseInfo = CZxMSSQLAzureDatabaseInfo;
    using TableInfo = CZxMSSQLAzureTableInfo;
    using QueryInfo = CZxMSSQLAzureQueryInfo;
    using FieldInfo = CZxMSSQLAzureFieldInfo;
    using IndexInfo = CZxMSSQLAzureIndexInfo;
    using ForeignKeyInfo = CZxMSSQLAzureForeignKeyInfo;
    using FilterInfo = CZxMSSQLAzureFilterInfo;
    using FilterItemInfo = CZxMSSQLAzureFilterItemInfo;
    using DatabaseConnection = CZxMSSQLAzureDatabaseConnection;
    using TableSet = CZxMSSQLAzureTableSet;
    using Table = CZxMSSQLAzureTable;
    using Recordset = CZxMSSQLAzureRecordset;
    using RecordsetQuery = CZxMSSQLAzureRecordsetQuery;
    using Query = CZxMSSQLAzureQuery;
    using Function = CZxMSSQLAzureFunction;

    // Names the Azure database after the description's database, then opens the connection.
    static std::unique_ptr<CZxDatabaseConnection> Connect(DatabaseConnectionInfo& info);
    static std::unique_ptr<CZxRecordsetQuery> RunQuery(CZxDatabaseConnection& connection, const CString& strSQL);

    static CString BuildDatabaseListQuery(CZxDatabaseConnection& connection);
    static std::vector<CString> BuildSchemaListQueries(const DatabaseConnectionInfo& info);
};
