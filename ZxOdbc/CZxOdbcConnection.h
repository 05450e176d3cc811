#pragma once
#include <functional>
#include <memory>

#include "CString.h"
#include "CZxOdbcConnectFailure.h"
#include "CZxOdbcError.h"
#include "CZxOdbcTarget.h"
#include "IAdoCommand.h"
#include "IAdoConnection.h"
#include "IAdoRecordset.h"

// Makes the Ado connection a backend opens: unixODBC's, or a scripted one in tests.
using CZxOdbcConnectionFactory = std::function<std::unique_ptr<IAdoConnection>()>;
// Throws a backend's own exception made from the error; never returns.
using CZxOdbcThrow = std::function<void(const CZxOdbcError&)>;

// The one Ado connection of a live backend and the calls both backends make on it, each failure
// thrown through the backend's fnThrow (CZxOdbcError::Translate), so that set-up, closing,
// statements and transactions are written once. Used by one thread at a time.
class CZxOdbcConnection
{
public:
    // A null factory makes connections through unixODBC, and a null driver list then asks
    // unixODBC which drivers it has installed; connections of a factory of its own (a test's
    // scripted ones) know no installed drivers unless a list comes with them.
    CZxOdbcConnection(CZxOdbcConnectionFactory fnFactory, CZxOdbcThrow fnThrow,
                      CZxOdbcDriverList fnInstalled = nullptr);
    CZxOdbcConnection(const CZxOdbcConnection&) = delete;
    CZxOdbcConnection& operator=(const CZxOdbcConnection&) = delete;
    ~CZxOdbcConnection();

    // Closes what is open, then opens a new connection with the ODBC connection string. A failure
    // tells the target before the driver's text (CZxOdbcConnectFailure); a target that names
    // nothing leaves it as the driver said it.
    void Open(const CString& strOdbc, const CZxOdbcTarget& target = CZxOdbcTarget());
    // Closes the connection; a failure to close is ignored, the connection is released all the same.
    void Close();
    // The open connection, or null.
    IAdoConnection* Get() const { return m_pConnection.get(); }
    // The open connection; throws pszMessage (no SQLSTATE) when there is none.
    IAdoConnection& Require(const char16_t* pszMessage) const;

    std::unique_ptr<IAdoRecordset> Execute(const CString& strSql, const char16_t* pszClosed) const;
    LONGLONG ExecuteSQL(const CString& strSql, const char16_t* pszClosed) const;
    std::unique_ptr<IAdoCommand> CreateCommand(const CString& strSql, const char16_t* pszClosed) const;
    // Runs fnStatements in one transaction: what they wrote lands when they return, nothing of
    // it when they throw (rolled back; their exception goes on, not a failure of the rollback).
    void InTransaction(const std::function<void()>& fnStatements, const char16_t* pszClosed) const;

    // Runs fnCall and throws a failure below the backend as the backend's exception.
    template <class F>
    decltype(auto) Guard(F&& fnCall) const
    {
        return CZxOdbcError::Translate(std::forward<F>(fnCall), m_fnThrow);
    }
    // Throws the message as the backend's exception.
    [[noreturn]] void Fail(const CString& strMessage) const;

private:
    CZxOdbcConnectionFactory m_fnFactory;
    CZxOdbcThrow m_fnThrow;
    CZxOdbcDriverList m_fnInstalled;
    std::unique_ptr<IAdoConnection> m_pConnection;
};
