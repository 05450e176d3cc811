#pragma once
#include <memory>
#include <string>

#include "CAdoOdbcConnection.h"
#include "CMSSQLOdbcDriver.h"
#include "CString.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"

class CZxFieldInfo;
class CZxIndexInfo;
class CZxForeignKeyInfo;
class CZxTableInfo;

// A real database the backend's driver-neutral road is tested on: the bundled sample through
// the SQLite ODBC driver, or a schema of its own in the test PostgreSQL server. The
// description is made from the test environment the way a user fills it in (driver from the
// settings, server, port, database, user); null when that database is not configured.
class CMSSQLLiveDatabase
{
public:
    // The sample file the build made; null without it.
    static std::unique_ptr<CMSSQLLiveDatabase> Sample();
    // A new SQLite database in the file (which must not exist yet).
    static std::unique_ptr<CMSSQLLiveDatabase> SqliteFile(const CString& strPath);
    // A fresh schema strSchema in the server of ORVANE_TEST_PG (dropped first if it exists, and
    // at the end); null without it.
    static std::unique_ptr<CMSSQLLiveDatabase> Postgres(const CString& strSchema);
    ~CMSSQLLiveDatabase();

    CZxMSSQLDatabaseConnectionInfo& Info() { return m_info; }
    // A new connection of the backend, opened on the description.
    std::unique_ptr<CZxMSSQLDatabaseConnection> Connect();
    // The table's name as the test's own statements write it: with the schema where there is one.
    CString Qualified(const CString& strTable) const;
    // Runs a statement directly through the Ado layer (set-up of the test's tables).
    void Execute(const CString& strSql);
    CAdoOdbcConnection& Direct() { return m_direct; }

private:
    CMSSQLLiveDatabase(const CString& strDriver, const CString& strDirectString);

    CMSSQLOdbcDriver m_driver;
    CZxMSSQLDatabaseConnectionInfo m_info;
    CAdoOdbcConnection m_direct;
    CString m_strDropSchema;
    CString m_strSchema;
};

// The table, column, index or key of that name in a structure; the test fails without it.
CZxTableInfo& TableOf(CZxDatabaseInfo& database, const CString& strName);
CZxFieldInfo& FieldOf(CZxTableInfo& table, const CString& strName);
CZxIndexInfo& IndexOf(CZxTableInfo& table, const CString& strName);
// The index's column names in key order, joined by ",".
std::string IndexColumns(CZxIndexInfo& index);
// The key's column pairs in order, "a=b,c=d".
std::string KeyColumns(CZxForeignKeyInfo& key);
// The key of the table that refers to strRefTable.
CZxForeignKeyInfo& KeyTo(CZxTableInfo& table, const CString& strRefTable);
