/*
 * Carries a number and a message from one of three sources: a library error, a given text, or a
 * failure of the ODBC layer. The getters return what the constructor stored.
 */
#include "CZxMSSQLException.h"

#include "CZxOdbcError.h"

// The enum value doubles as the number: ERR_INVALID_VALUE gives number 3 with "Invalid value for
// condition."
CZxMSSQLException::CZxMSSQLException(Error nError) : m_nNumber(nError), m_strMessage(GetErrorText(nError))
{
}

CZxMSSQLException::CZxMSSQLException(const CString& strMessage, int nNumber)
    : m_nNumber(nNumber), m_strMessage(strMessage)
{
}

CZxMSSQLException::CZxMSSQLException(const CZxOdbcError& error)
    : m_nNumber(error.GetNumber()), m_strMessage(error.GetMessage())
{
    // SQLSTATE and native code are handed to the base; only number and message are kept here.
    SetDriverDiagnostics(error.GetSqlState(), error.GetNativeError());
}

CZxMSSQLException::~CZxMSSQLException() = default;

int CZxMSSQLException::GetErrNumber() const
{
    return m_nNumber;
}

int CZxMSSQLException::GetErrCode() const
{
    return 0;
}

CString CZxMSSQLException::GetErrString() const
{
    return m_strMessage;
}

CString CZxMSSQLException::GetErrMessage() const
{
    return m_strMessage;
}

CString CZxMSSQLException::GetErrorText(Error nError)
{
    switch (nError)
    {
    case ERR_NOT_AVAILABLE:
        return u"Live connections to SQL Server and SQL Azure are not available in this version.";
    case ERR_INVALID_CONDITION:
        return u"Invalid condition.";
    case ERR_INVALID_VALUE:
        return u"Invalid value for condition.";
    default:
        return CString();
    }
}
