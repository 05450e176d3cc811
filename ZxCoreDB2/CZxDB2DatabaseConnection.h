#pragma once
#include <functional>
#include <memory>

#include "CList.h"
#include "CString.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxOdbcConnection.h"
#include "IAdoConnection.h"
#include "IAdoRecordset.h"

class CZxDB2DatabaseConnectionInfo;
class CZxDB2DatabaseInfo;

// Makes the Ado connection a DB2 connection opens; tests hand in a scripted one.
using CZxDB2AdoConnectionFactory = CZxOdbcConnectionFactory;

// The live DB2 connection: one Ado connection to a DB2 server opened through IBM's ODBC driver.
// DB2 here is a schema inside one existing database, so databases are never created, selected
// or dropped. Every table name put into SQL is qualified as "SCHEMA"."table" with the
// description's schema in upper case. Every failure is a CZxDB2Exception. Used by one thread
// at a time.
class CZxDB2DatabaseConnection : public CZxDatabaseConnection
{
public:
    // Connections through unixODBC.
    CZxDB2DatabaseConnection();
    explicit CZxDB2DatabaseConnection(CZxDB2AdoConnectionFactory fnFactory);
    CZxDB2DatabaseConnection(const CZxDB2DatabaseConnection&) = delete;
    CZxDB2DatabaseConnection& operator=(const CZxDB2DatabaseConnection&) = delete;
    ~CZxDB2DatabaseConnection() override;

    // Closes what is open, checks the description, connects and keeps a copy of it.
    CZxDB2DatabaseConnection& Create(CZxDB2DatabaseConnectionInfo& info);
    // Forgets the cached structure and the description and closes the connection; never throws.
    void Close();
    // Runs one statement as it is and returns its rows (none for a statement without a result).
    std::unique_ptr<IAdoRecordset> Execute(const CString& strSql);
    // Runs one statement without a result; the number of rows it changed (-1 when unknown).
    LONGLONG ExecuteSQL(const CString& strSql);
    // Runs fnStatements in one transaction: everything they wrote lands when they return, and
    // nothing when they throw (rolled back, and the exception goes on).
    void InTransaction(const std::function<void()>& fnStatements);
    // The description's schema in upper case; throws when there is no description or no schema.
    CString GetDatabaseSchema();
    // The open Ado connection for prepared statements, or null; the connection keeps it.
    IAdoConnection* GetDB2() const { return m_odbc.Get(); }
    // Appends the names of the ordinary tables of the schema (no views, aliases, system tables,
    // nor tables of another schema), in the driver's order.
    void GetTableNames(CList<CString>& lstNames);
    // Appends the server's schema names as delivered.
    void GetSchemasList(CList<CString>& lstNames);
    // DB2 has one database per connection: leaves the list as it is.
    void GetDatabasesList(CList<CString>& lstNames);

    // Rows of the table's source (role 1) or destination name, under the filter's conditions or,
    // when it has none, as counted over its SQL text.
    long GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter) override;
    CString GetSpecialSymbols() override;                                  // empty
    void SelectDB(const CString& strName) override;                        // throws
    void NewDB(const CString& strName) override;                           // throws
    void DeleteDB(const CString& strName, int bCloseExistingConnections) override;   // throws
    // Whether the held description names this database, ignoring case; no statement is run.
    int ExistDB(const CString& strName) override;
    // The schema's tables (with columns, indexes and keys unless bOnlyTables), restricted to the
    // description's selected tables when it names any, then, unless bOnlyTables, the schema's
    // views that can be made of them (ReadViews). The connection keeps the tree until the next
    // call or its end.
    CZxDatabaseInfo* GetDatabaseInfo(int nReserved, int bOnlyTables) override;
    CZxDatabaseConnectionInfo* GetDatabaseConnectionInfo() override;      // null before Create
    CString GetConnectionString() override;                                // empty
    CString GetDBMSVersion() override;                                     // empty
    int RunSQL(const CString& strSQL) override;                            // TRUE, runs nothing
    // DB2 keeps no change history: each of these is null.
    CZxTableInfo* CreateHistoryStoreTableInfo() override;
    CZxFieldInfo* CreateRecordStateFieldInfo() override;
    CZxFieldInfo* CreateTimeMarkFieldInfo() override;
    CZxFieldInfo* CreateTableNameFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeySrcDataFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeyDestDataFieldInfo() override;
    CZxIndexInfo* CreatePrimaryKeyIndexInfo() override;
    CZxIndexFieldInfo* CreateIndexFieldInfo() override;

private:
    // Adds the schema's views to the database from their definitions in SYSCAT.VIEWS, kept
    // whole; CZxViewDefinitions turns them into views or structure warnings.
    void ReadViews(CZxDatabaseInfo& database);
    // The statement that counts the rows of the table under the filter.
    CString BuildCountStatement(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter);

    CZxOdbcConnection m_odbc;
    std::unique_ptr<CZxDB2DatabaseInfo> m_pDatabaseInfo;
    std::unique_ptr<CZxDB2DatabaseConnectionInfo> m_pConnectionInfo;
};
