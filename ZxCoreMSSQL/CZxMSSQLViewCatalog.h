#pragma once
#include "CString.h"

class CZxDatabaseInfo;
class CZxMSSQLDatabaseConnection;

// Reads the views of the connection's schema into a structure: the catalog lists them
// (SQLTables with type VIEW) and each definition is read whole from where the server keeps it:
// sys.sql_modules on SQL Server 2005 and later and on SQL Azure, syscomments in its order on
// SQL Server 2000, sqlite_master through the SQLite driver. Another server reached through the
// generic road keeps its definitions nowhere this reader knows: its views are left out, each
// named in the warning.
// CZxViewDefinitions turns the texts into views or structure warnings.
class CZxMSSQLViewCatalog
{
public:
    explicit CZxMSSQLViewCatalog(CZxMSSQLDatabaseConnection& connection);

    // Adds the views that can be made to the database, which holds its tables already.
    void ReadInto(CZxDatabaseInfo& database);

private:
    // The view's whole definition, "CREATE VIEW ... AS SELECT ...".
    CString ReadDefinition(const CString& strView);
    CString ReadSqlServerDefinition(const CString& strView);
    CString ReadSQLiteDefinition(const CString& strView);

    CZxMSSQLDatabaseConnection& m_connection;
};
