#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "CList.h"
#include "CString.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxOdbcConnection.h"
#include "IAdoConnection.h"

class CZxMSSQLDatabaseConnectionInfo;
class CZxMSSQLDatabaseInfo;
class CZxMSSQLInfoFactory;

// Makes the Ado connection a SQL Server connection opens; tests hand in a scripted one.
using CZxMSSQLAdoConnectionFactory = CZxOdbcConnectionFactory;

// The live SQL Server connection: one Ado connection opened through unixODBC with the
// description's connection string. The structure is read through the driver's catalog
// functions, which every driver answers, and SQL Server's own catalog only for what they do not
// report, so that the same road also reads any other ODBC database (the bundled SQLite sample,
// a PostgreSQL schema). Row statements delimit names with the driver's quote; structure
// statements are SQL Server's. Every failure is the family's exception (ThrowError). Used by
// one thread at a time.
class CZxMSSQLDatabaseConnection : public CZxDatabaseConnection
{
public:
    CZxMSSQLDatabaseConnection();
    explicit CZxMSSQLDatabaseConnection(CZxMSSQLAdoConnectionFactory fnFactory);
    CZxMSSQLDatabaseConnection(const CZxMSSQLDatabaseConnection&) = delete;
    CZxMSSQLDatabaseConnection& operator=(const CZxMSSQLDatabaseConnection&) = delete;
    ~CZxMSSQLDatabaseConnection() override;

    // Closes what is open, refuses a database file that does not exist (RequireDatabaseFile),
    // connects as the description says and keeps a copy of it; then asks
    // the driver for the server's name and version, its name quote and whether it has schemas,
    // and refuses a database that cannot be read (RequireReadableDatabase).
    void Create(CZxDatabaseConnectionInfo* pInfo);
    // Forgets the structure and the description and closes the connection; never throws.
    void Close();

    // Runs one statement as it is and returns its rows.
    std::unique_ptr<IAdoRecordset> Execute(const CString& strSql);
    // Runs one statement without a result; the rows it changed (-1 when unknown).
    LONGLONG ExecuteSQL(const CString& strSql);
    std::unique_ptr<IAdoCommand> CreateCommand(const CString& strSql);
    // One catalog function for a table of the connection's schema.
    std::unique_ptr<IAdoRecordset> OpenCatalog(AdoCatalog nCatalog, const CString& strTable);
    // Appends the ordinary tables of the connection's schema.
    void GetTableNames(CList<CString>& lstNames);
    // Appends the views of the connection's schema, as the catalog lists them (type VIEW).
    void GetViewNames(CList<CString>& lstNames);

    // Whether the server is SQL Server (or SQL Azure), whose own catalog and statements apply.
    BOOL IsSqlServer() const { return m_bSqlServer; }
    // Whether the server is SQLite (the bundled sample), which keeps its views' statements.
    BOOL IsSQLite() const { return m_strDBMSName.CompareNoCase(u"SQLite") == 0; }
    // The schema names are qualified with: the description's, or empty where the driver has none.
    CString GetSchema() const;
    // A name in the driver's quote, the quote doubled inside.
    CString QuoteName(const CString& strName) const;
    // The table in the driver's quotes, with its schema where the driver has schemas.
    CString QualifiedName(const CString& strTable) const;
    // [schema].[table] as SQL Server's catalog functions (OBJECT_ID) read it, as an N'' literal.
    CString ObjectLiteral(const CString& strTable) const;

    // The family's metadata classes, which a structure is read into.
    virtual const CZxMSSQLInfoFactory& GetInfoFactory() const;
    // Throws the family's exception with the message and number; the Azure family throws its own.
    [[noreturn]] virtual void ThrowError(const CString& strMessage, int nNumber = 0) const;
    // Throws the family's exception made from a failure below the library (CZxOdbcError): every
    // diagnostic text, the SQLSTATE and the native code of a driver's.
    [[noreturn]] virtual void ThrowDriverError(const CZxOdbcError& error) const;
    // Runs fnCall and rethrows a failure below the library as the family's exception
    // (ThrowDriverError).
    template <class F>
    decltype(auto) Guard(F&& fnCall) const
    {
        return m_odbc.Guard(std::forward<F>(fnCall));
    }

    // Rows of the table's source (role 1) or destination name, under the filter's conditions,
    // or as counted over the filter's own query.
    long GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter) override;
    CString GetSpecialSymbols() override;                                  // empty
    // USE, CREATE DATABASE, DROP DATABASE (after switching the database to single-user mode
    // when asked to close the other connections) and DB_ID: SQL Server's statements.
    void SelectDB(const CString& strName) override;
    void NewDB(const CString& strName) override;
    void DeleteDB(const CString& strName, int bCloseExistingConnections) override;
    int ExistDB(const CString& strName) override;
    // The tables of the schema (with columns, indexes and keys unless bOnlyTables), restricted
    // to the description's selected tables when it names any, then, unless bOnlyTables, the
    // views that can be made of them (CZxMSSQLViewCatalog); kept until the next call.
    CZxDatabaseInfo* GetDatabaseInfo(int nReserved, int bOnlyTables) override;
    CZxDatabaseConnectionInfo* GetDatabaseConnectionInfo() override;      // null before Create
    // The connection string without its password.
    CString GetConnectionString() override;
    // SQL Server: "Microsoft SQL Server <release> (<major>.<minor>)"; another server: its name
    // and version as the driver gives them.
    CString GetDBMSVersion() override;
    int RunSQL(const CString& strSQL) override;                            // TRUE; throws on failure
    // The pieces of SQL Server's "history_store" (CZxMSSQLHistoryStore) in the family's
    // classes, the table in the connection's schema. Only SQL Server runs the triggers that fill
    // it: on another server the table is null, which tells the engine there is no history.
    CZxTableInfo* CreateHistoryStoreTableInfo() override;
    CZxFieldInfo* CreateRecordStateFieldInfo() override;
    CZxFieldInfo* CreateTimeMarkFieldInfo() override;
    CZxFieldInfo* CreateTableNameFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeySrcDataFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeyDestDataFieldInfo() override;
    CZxIndexInfo* CreatePrimaryKeyIndexInfo() override;
    CZxIndexFieldInfo* CreateIndexFieldInfo() override;

protected:
    CZxMSSQLDatabaseConnectionInfo* GetInfo() const { return m_pConnectionInfo.get(); }

private:
    // A generic driver asked for a file that is not there would make an empty database in its
    // place: the file is refused first, by name, and nothing is created.
    void RequireDatabaseFile(const CZxMSSQLDatabaseConnectionInfo& info) const;
    // A file that is no database opens, and SQLite's driver lists no tables in it without an
    // error, while every statement that reads it fails: one catalog question, which every driver
    // answers and which reads the database, refuses such a database at once, naming it (its file
    // where it is one) with the driver's error, and closes the connection.
    void RequireReadableDatabase();
    CString BuildCountStatement(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter);
    void ReadServerInfo();
    void LimitSqlitePageCache();
    // The catalog's names of these types in the connection's schema, without SQLite's own.
    void GetCatalogNames(const CString& strTypes, CList<CString>& lstNames);

    CZxOdbcConnection m_odbc;
    std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> m_pConnectionInfo;
    std::unique_ptr<CZxMSSQLDatabaseInfo> m_pDatabaseInfo;
    CString m_strDBMSName;
    CString m_strDBMSVersion;
    CString m_strQuote = u"\"";
    BOOL m_bSchemas = TRUE;
    BOOL m_bSqlServer = FALSE;
};
