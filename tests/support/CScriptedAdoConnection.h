#pragma once
#include <functional>
#include <memory>

#include "CAdoScript.h"
#include "IAdoConnection.h"

// An Ado connection that answers from a CAdoScript instead of a driver: every call is checked
// against the script's next expectation. Closed until Open; calls on a closed connection raise
// Ado's error 3704 as the real one does.
class CScriptedAdoConnection : public IAdoConnection
{
public:
    explicit CScriptedAdoConnection(std::shared_ptr<CAdoScript> pScript);

    // A factory that makes scripted connections on one script, for code that takes its
    // connection through a factory function.
    static std::function<std::unique_ptr<IAdoConnection>()> Factory(std::shared_ptr<CAdoScript> pScript);

    void Open(const CString& strConnectionString) override;
    void Close() override;
    BOOL IsOpen() const override { return m_bOpen; }
    std::unique_ptr<IAdoRecordset> Execute(const CString& strSql) override;
    LONGLONG ExecuteSQL(const CString& strSql) override;
    std::unique_ptr<IAdoCommand> CreateCommand(const CString& strSql) override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;
    using IAdoConnection::GetTableNames;
    void GetTableNames(const CString& strSchema, const CString& strTableTypes, CList<CString>& lstNames) override;

    std::unique_ptr<IAdoRecordset> OpenCatalog(AdoCatalog nCatalog, const CString& strSchema,
                                               const CString& strTable) override;
    CString GetInfo(AdoInfo nInfo) override;

private:
    void RequireOpen() const;

    std::shared_ptr<CAdoScript> m_pScript;
    BOOL m_bOpen = FALSE;
};
