/*
 * Holds one text and returns it as both string and message; both numbers are 0, so only the text
 * tells failures apart.
 */
#include "CZxOdbcException.h"

CZxOdbcException::CZxOdbcException(const CString& strMessage) : m_strMessage(strMessage)
{
}

CZxOdbcException::~CZxOdbcException() = default;

int CZxOdbcException::GetErrNumber() const
{
    return 0;
}

int CZxOdbcException::GetErrCode() const
{
    return 0;
}

CString CZxOdbcException::GetErrString() const
{
    return m_strMessage;
}

CString CZxOdbcException::GetErrMessage() const
{
    return m_strMessage;
}
