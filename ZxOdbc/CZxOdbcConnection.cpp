/*
 * Owns one ODBC connection and reports its failures through the thrower given by the backend. Open
 * must succeed before a statement can run: each operation first fetches the connection through
 * Require, which fails with the caller's text when it is closed. Driver calls then run inside
 * Guard.
 */
#include "CZxOdbcConnection.h"

#include "CAdoOdbcConnection.h"
#include "CAdoOdbcDrivers.h"

CZxOdbcConnection::CZxOdbcConnection(CZxOdbcConnectionFactory fnFactory, CZxOdbcThrow fnThrow,
                                     CZxOdbcDriverList fnInstalled)
    : m_fnFactory(std::move(fnFactory)), m_fnThrow(std::move(fnThrow)), m_fnInstalled(std::move(fnInstalled))
{
    // With a factory of the caller's own, the driver list stays as given, even null, and then no
    // driver is reported missing. The installed drivers are the default only together with the
    // real connection.
    if (m_fnFactory)
        return;
    m_fnFactory = [] { return std::unique_ptr<IAdoConnection>(std::make_unique<CAdoOdbcConnection>()); };
    if (!m_fnInstalled)
        m_fnInstalled = &CAdoOdbcDrivers::Installed;
}

CZxOdbcConnection::~CZxOdbcConnection()
{
    Close();
}

void CZxOdbcConnection::Fail(const CString& strMessage) const
{
    m_fnThrow(CZxOdbcError(strMessage));
    // Makes sure that Fail never returns, even if the thrower does. Require relies on this before
    // it dereferences the pointer.
    throw CZxOdbcException(strMessage);
}

void CZxOdbcConnection::Open(const CString& strOdbc, const CZxOdbcTarget& target)
{
    // The old connection goes first, so a failed Open leaves the object closed and not on its
    // former connection.
    Close();
    std::unique_ptr<IAdoConnection> pConnection = m_fnFactory();
    CZxOdbcError::Translate([&] { pConnection->Open(strOdbc); },
                            [&](const CZxOdbcError& error) {
                                m_fnThrow(CZxOdbcConnectFailure::Explain(error, target, m_fnInstalled));
                            });
    // Stored as the last step: if opening throws, the new connection is released and m_pConnection
    // stays null.
    m_pConnection = std::move(pConnection);
}

void CZxOdbcConnection::Close()
{
    if (m_pConnection == nullptr)
        return;
    try
    {
        m_pConnection->Close();
    }
    catch (...)
    {
        // A connection that fails to close is released all the same.
    }
    m_pConnection.reset();
}

IAdoConnection& CZxOdbcConnection::Require(const char16_t* pszMessage) const
{
    if (m_pConnection == nullptr)
        Fail(pszMessage);
    return *m_pConnection;
}

std::unique_ptr<IAdoRecordset> CZxOdbcConnection::Execute(const CString& strSql, const char16_t* pszClosed) const
{
    IAdoConnection& connection = Require(pszClosed);
    return Guard([&] { return connection.Execute(strSql); });
}

LONGLONG CZxOdbcConnection::ExecuteSQL(const CString& strSql, const char16_t* pszClosed) const
{
    IAdoConnection& connection = Require(pszClosed);
    return Guard([&] { return connection.ExecuteSQL(strSql); });
}

std::unique_ptr<IAdoCommand> CZxOdbcConnection::CreateCommand(const CString& strSql, const char16_t* pszClosed) const
{
    IAdoConnection& connection = Require(pszClosed);
    return Guard([&] { return connection.CreateCommand(strSql); });
}

void CZxOdbcConnection::InTransaction(const std::function<void()>& fnStatements, const char16_t* pszClosed) const
{
    // This reference is used until the commit, so fnStatements must not open or close this object.
    IAdoConnection& connection = Require(pszClosed);
    // Outside the try block, since a transaction that did not begin needs no rollback.
    Guard([&] { connection.BeginTransaction(); });
    try
    {
        fnStatements();
    }
    catch (...)
    {
        try
        {
            connection.RollbackTransaction();
        }
        catch (...)
        {
            // The statements' own failure is the one reported.
        }
        // Passes on the original exception with its type unchanged, after the rollback attempt.
        throw;
    }
    Guard([&] { connection.CommitTransaction(); });
}
