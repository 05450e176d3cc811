#pragma once
#include <memory>

#include "CAdoOdbcConnection.h"
#include "CScriptedAdoConnection.h"

// An Ado connection for running the DB2 backend's row statements on another server of DB2's
// standard SQL (the test PostgreSQL server): what reads DB2's catalog (SYSCAT, SYSIBM and the
// table list) is answered by a script, every other statement and every prepared command runs on
// the real server through its ODBC driver.
class CDB2CatalogRoutedConnection : public IAdoConnection
{
public:
    CDB2CatalogRoutedConnection(std::shared_ptr<CAdoScript> pScript, const CString& strServerConnection);

    // Opens the script with the DB2 text it expects and the server with its own.
    void Open(const CString& strConnectionString) override;
    void Close() override;
    BOOL IsOpen() const override { return m_catalog.IsOpen(); }
    std::unique_ptr<IAdoRecordset> Execute(const CString& strSql) override;
    LONGLONG ExecuteSQL(const CString& strSql) override;
    std::unique_ptr<IAdoCommand> CreateCommand(const CString& strSql) override;
    // Transactions are the real server's.
    void BeginTransaction() override { m_server.BeginTransaction(); }
    void CommitTransaction() override { m_server.CommitTransaction(); }
    void RollbackTransaction() override { m_server.RollbackTransaction(); }
    using IAdoConnection::GetTableNames;
    void GetTableNames(const CString& strSchema, const CString& strTableTypes, CList<CString>& lstNames) override;
    // The driver's catalog functions and answers are the real server's.
    std::unique_ptr<IAdoRecordset> OpenCatalog(AdoCatalog nCatalog, const CString& strSchema,
                                               const CString& strTable) override
    {
        return m_server.OpenCatalog(nCatalog, strSchema, strTable);
    }
    CString GetInfo(AdoInfo nInfo) override { return m_server.GetInfo(nInfo); }

private:
    static BOOL IsCatalogStatement(const CString& strSql);

    CScriptedAdoConnection m_catalog;
    CAdoOdbcConnection m_server;
    CString m_strServerConnection;
};
