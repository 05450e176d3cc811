/*
 * Plays a database connection from a shared CAdoScript: requests go to the script's Take methods,
 * which supply the results. Apart from the script, its state is the open flag, and operations
 * other than Open and Close check it first, so a call on a closed connection throws before the
 * script sees it.
 */
#include "CScriptedAdoConnection.h"

#include "CAdoException.h"
#include "CScriptedAdoCommand.h"

CScriptedAdoConnection::CScriptedAdoConnection(std::shared_ptr<CAdoScript> pScript) : m_pScript(std::move(pScript))
{
}

// Each call of the returned function makes a new connection, and all of them draw on the one
// captured script.
std::function<std::unique_ptr<IAdoConnection>()> CScriptedAdoConnection::Factory(std::shared_ptr<CAdoScript> pScript)
{
    return [pScript]() -> std::unique_ptr<IAdoConnection> { return std::make_unique<CScriptedAdoConnection>(pScript); };
}

void CScriptedAdoConnection::RequireOpen() const
{
    if (!m_bOpen)
        throw CAdoException::ObjectClosed();
}

void CScriptedAdoConnection::Open(const CString& strConnectionString)
{
    // Cleared first so that a TakeOpen that throws leaves the connection closed, even if it was
    // open before.
    m_bOpen = FALSE;
    m_pScript->TakeOpen(strConnectionString);
    m_bOpen = TRUE;
}

// The script is not told, and closing twice has no further effect.
void CScriptedAdoConnection::Close()
{
    m_bOpen = FALSE;
}

std::unique_ptr<IAdoRecordset> CScriptedAdoConnection::Execute(const CString& strSql)
{
    RequireOpen();
    return m_pScript->TakeStatement(strSql).Open();
}

LONGLONG CScriptedAdoConnection::ExecuteSQL(const CString& strSql)
{
    RequireOpen();
    return m_pScript->TakeStatementCount(strSql);
}

// No transaction state is kept here, so a commit or rollback without a begin still goes to the
// script.
void CScriptedAdoConnection::BeginTransaction()
{
    RequireOpen();
    m_pScript->TakeTransaction(CAdoScript::TRANSACTION_BEGIN);
}

void CScriptedAdoConnection::CommitTransaction()
{
    RequireOpen();
    m_pScript->TakeTransaction(CAdoScript::TRANSACTION_COMMIT);
}

void CScriptedAdoConnection::RollbackTransaction()
{
    RequireOpen();
    m_pScript->TakeTransaction(CAdoScript::TRANSACTION_ROLLBACK);
}

std::unique_ptr<IAdoCommand> CScriptedAdoConnection::CreateCommand(const CString& strSql)
{
    RequireOpen();
    m_pScript->TakePrepare(strSql);
    // The command shares the script and not the connection, so it can outlive the connection, and
    // its Execute does not look at m_bOpen.
    return std::make_unique<CScriptedAdoCommand>(m_pScript, strSql);
}

void CScriptedAdoConnection::GetTableNames(const CString& strSchema, const CString& strTableTypes,
                                           CList<CString>& lstNames)
{
    RequireOpen();
    // Names are appended; whatever lstNames already holds stays in front of them.
    for (const CString& strName : m_pScript->TakeTables(strSchema, strTableTypes))
        lstNames.AddTail(strName);
}

std::unique_ptr<IAdoRecordset> CScriptedAdoConnection::OpenCatalog(AdoCatalog nCatalog, const CString& strSchema,
                                                                   const CString& strTable)
{
    RequireOpen();
    return m_pScript->TakeCatalog(nCatalog, strSchema, strTable).Open();
}

CString CScriptedAdoConnection::GetInfo(AdoInfo nInfo)
{
    RequireOpen();
    return m_pScript->TakeInfo(nInfo);
}
