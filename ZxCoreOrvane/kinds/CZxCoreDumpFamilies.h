#pragma once
#include "CZxDB2DumpDatabaseConnection.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDB2DumpField.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2DumpForeignKeyInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpQuery.h"
#include "CZxDB2DumpQueryInfo.h"
#include "CZxDB2DumpRecordset.h"
#include "CZxDB2DumpTable.h"
#include "CZxDB2DumpTableInfo.h"
#include "CZxDB2DumpTableSet.h"
#include "CZxMSSQLDumpDatabaseConnection.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLDumpField.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpQuery.h"
#include "CZxMSSQLDumpQueryInfo.h"
#include "CZxMSSQLDumpRecordset.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableInfo.h"
#include "CZxMSSQLDumpTableSet.h"
#include "DBTypes.h"

// The classes of each script family, as CZxCoreKindDump makes them.
struct CZxCoreMSSQLDumpFamily
{
    static constexpr DBTypes DB_TYPE = DB_MSSQL_DUMP;
    // A SQL Server script creates its database only when it overwrites one.
    static constexpr bool CREATES_DATABASE_UNASKED = false;
    using DatabaseConnectionInfo = CZxMSSQLDumpDatabaseConnectionInfo;
    using DatabaseInfo = CZxMSSQLDumpDatabaseInfo;
    using TableInfo = CZxMSSQLDumpTableInfo;
    using FieldInfo = CZxMSSQLDumpFieldInfo;
    using IndexInfo = CZxMSSQLDumpIndexInfo;
    using ForeignKeyInfo = CZxMSSQLDumpForeignKeyInfo;
    using DatabaseConnection = CZxMSSQLDumpDatabaseConnection;
    using TableSet = CZxMSSQLDumpTableSet;
    using Table = CZxMSSQLDumpTable;
    using Field = CZxMSSQLDumpField;
    using Recordset = CZxMSSQLDumpRecordset;
    using QueryInfo = CZxMSSQLDumpQueryInfo;
    using Query = CZxMSSQLDumpQuery;
};

struct CZxCoreDB2DumpFamily
{
    static constexpr DBTypes DB_TYPE = DB_DB2_DUMP;
    // A DB2 script names its schema in every statement and creates it whenever the run creates
    // the database: a schema that Derby makes only with the first table is not there yet for
    // that table's key to itself.
    static constexpr bool CREATES_DATABASE_UNASKED = true;
    using DatabaseConnectionInfo = CZxDB2DumpDatabaseConnectionInfo;
    using DatabaseInfo = CZxDB2DumpDatabaseInfo;
    using TableInfo = CZxDB2DumpTableInfo;
    using FieldInfo = CZxDB2DumpFieldInfo;
    using IndexInfo = CZxDB2DumpIndexInfo;
    using ForeignKeyInfo = CZxDB2DumpForeignKeyInfo;
    using DatabaseConnection = CZxDB2DumpDatabaseConnection;
    using TableSet = CZxDB2DumpTableSet;
    using Table = CZxDB2DumpTable;
    using Field = CZxDB2DumpField;
    using Recordset = CZxDB2DumpRecordset;
    using QueryInfo = CZxDB2DumpQueryInfo;
    using Query = CZxDB2DumpQuery;
};
