/*
 * Carries a message and a code out of the library; Throw is the callback that Translate hands to
 * CZxOdbcError, so it has to leave by throwing and never returns to its caller.
 */
#include "CZxDB2Exception.h"

CZxDB2Exception::CZxDB2Exception(const CString& strMessage, unsigned int nCode)
    : m_nCode(static_cast<int>(nCode)), m_strMessage(strMessage)
{
}

CZxDB2Exception::CZxDB2Exception(const CZxOdbcError& error)
    : m_strMessage(error.GetMessage())
{
    SetDriverDiagnostics(error.GetSqlState(), error.GetNativeError());
}

void CZxDB2Exception::Throw(const CZxOdbcError& error)
{
    throw CZxDB2Exception(error);
}

CZxDB2Exception::~CZxDB2Exception() = default;

int CZxDB2Exception::GetErrNumber() const
{
    return m_nNumber;
}

int CZxDB2Exception::GetErrCode() const
{
    return m_nCode;
}

CString CZxDB2Exception::GetErrString() const
{
    return m_strMessage;
}

CString CZxDB2Exception::GetErrMessage() const
{
    return m_strMessage;
}
