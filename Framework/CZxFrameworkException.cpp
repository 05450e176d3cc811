/*
 * Carries a framework error's number and text to whoever catches it, returning the same text as
 * both error string and message.
 */
#include "CZxFrameworkException.h"

CZxFrameworkException::CZxFrameworkException(int nNumber, const CString& strMessage)
    : m_nNumber(nNumber), m_strMessage(strMessage)
{
}

int CZxFrameworkException::GetErrNumber() const
{
    return m_nNumber;
}

int CZxFrameworkException::GetErrCode() const
{
    return 0;
}

CString CZxFrameworkException::GetErrString() const
{
    return m_strMessage;
}

CString CZxFrameworkException::GetErrMessage() const
{
    return m_strMessage;
}
