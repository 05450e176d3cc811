#pragma once
#include <memory>

#include "CAdoOdbcHandle.h"
#include "IAdoConnection.h"

// A connection through unixODBC's wide calls, opened with an ODBC connection string
// ("Driver=…;Database=…;…") without prompting. Each statement gets its own handle; recordsets
// and commands keep the connection's handle alive until they are gone.
class CAdoOdbcConnection : public IAdoConnection
{
public:
    CAdoOdbcConnection() = default;
    ~CAdoOdbcConnection() override = default;
    CAdoOdbcConnection(const CAdoOdbcConnection&) = delete;
    CAdoOdbcConnection& operator=(const CAdoOdbcConnection&) = delete;

    void Open(const CString& strConnectionString) override;
    void Close() override;
    BOOL IsOpen() const override { return m_pConnection != nullptr; }

    std::unique_ptr<IAdoRecordset> Execute(const CString& strSql) override;
    LONGLONG ExecuteSQL(const CString& strSql) override;
    std::unique_ptr<IAdoCommand> CreateCommand(const CString& strSql) override;
    // ODBC's manual-commit mode, ended by SQLEndTran.
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;

    using IAdoConnection::GetTableNames;
    void GetTableNames(const CString& strSchema, const CString& strTableTypes, CList<CString>& lstNames) override;

    std::unique_ptr<IAdoRecordset> OpenCatalog(AdoCatalog nCatalog, const CString& strSchema,
                                               const CString& strTable) override;
    CString GetInfo(AdoInfo nInfo) override;

private:
    std::shared_ptr<CAdoOdbcHandle> NewStatement() const;
    void SetAutoCommit(BOOL bOn) const;
    // Ends the transaction with SQL_COMMIT or SQL_ROLLBACK; automatic commits come back even
    // when ending fails.
    void EndTransaction(short nCompletion) const;
    // Runs the catalog function on the statement handle.
    void RunCatalog(CAdoOdbcHandle& statement, AdoCatalog nCatalog, const CString& strSchema, const CString& strTable);
    // Runs the statement on a new handle; SQL_NO_DATA (nothing changed) counts as success.
    std::shared_ptr<CAdoOdbcHandle> ExecuteDirect(const CString& strSql, BOOL& bNoData) const;
    // The schema as an SQLTables pattern that matches only itself.
    CString EscapeSearchPattern(const CString& strName) const;

    std::shared_ptr<CAdoOdbcHandle> m_pConnection;
};
