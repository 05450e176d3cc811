#pragma once
#include <memory>
#include <vector>

#include "CString.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseInfo.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLFilterInfo.h"
#include "CZxMSSQLFilterItemInfo.h"
#include "CZxMSSQLForeignKeyInfo.h"
#include "CZxMSSQLIndexInfo.h"
#include "CZxMSSQLQueryInfo.h"
#include "CZxMSSQLField.h"
#include "CZxMSSQLFunction.h"
#include "CZxMSSQLQuery.h"
#include "CZxMSSQLRecordset.h"
#include "CZxMSSQLRecordsetQuery.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableInfo.h"
#include "CZxMSSQLTableSet.h"
#include "DBTypes.h"

class CZxDatabaseConnection;
class CZxRecordsetQuery;

// The live SQL Server family as CZxCoreKindMSSQL serves it (kind 8): its classes, how it
// connects and runs a catalog statement, and its catalog statements. The SQL Azure family
// derives from it and replaces what differs.
struct CZxCoreMSSQLFamily
{
    static constexpr DBTypes DB_TYPE = DB_MSSQL;
    // Whether the family has a column object of its own.
    static constexpr bool HAS_FIELDS = true;

    using DatabaseConnectionInfo = CZxMSSQLDatabaseConnectionInfo;
    using DatabaseInfo = CZxMSSQLDatabaseInfo;
    using TableInfo = CZxMSSQLTableInfo;
    using QueryInfo = CZxMSSQLQueryInfo;
    using FieldInfo = CZxMSSQLFieldInfo;
    using IndexInfo = CZxMSSQLIndexInfo;
    using ForeignKeyInfo = CZxMSSQLForeignKeyInfo;
    using FilterInfo = CZxMSSQLFilterInfo;
    using FilterItemInfo = CZxMSSQLFilterItemInfo;
    using DatabaseConnection = CZxMSSQLDatabaseConnection;
    using TableSet = CZxMSSQLTableSet;
    using Table = CZxMSSQLTable;
    using Field = CZxMSSQLField;
    using Recordset = CZxMSSQLRecordset;
    using RecordsetQuery = CZxMSSQLRecordsetQuery;
    using Query = CZxMSSQLQuery;
    using Function = CZxMSSQLFunction;

    // The family's exception "not available": the library does not write this object yet.
    // Opens the described connection.
    static std::unique_ptr<CZxDatabaseConnection> Connect(DatabaseConnectionInfo& info);
    // Runs one statement on a connection of the family and gives its rows.
    static std::unique_ptr<CZxRecordsetQuery> RunQuery(CZxDatabaseConnection& connection, const CString& strSQL);

    // The statement that lists the server's databases: SQL Server 2000 (a version text holding
    // "2000") has only the old catalog, which lists the system databases too; later servers leave
    // out master, tempdb, model and msdb.
    static CString BuildDatabaseListQuery(CZxDatabaseConnection& connection);
    // The statements that list the schemas owning a user table, the last one giving the rows.
    static std::vector<CString> BuildSchemaListQueries(const DatabaseConnectionInfo& info);
};
