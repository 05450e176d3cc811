/*
 * Copies the text, number and driver codes out of a caught exception into a value of its own.
 */
#include "CZxOdbcError.h"

CZxOdbcError::CZxOdbcError(const CString& strMessage, int nNumber, const CString& strSqlState, long nNativeError)
    : m_strMessage(strMessage), m_nNumber(nNumber), m_strSqlState(strSqlState), m_nNativeError(nNativeError)
{
}

CZxOdbcError CZxOdbcError::FromAdo(const CAdoException& error)
{
    return CZxOdbcError(error.GetErrMessage(), error.GetErrNumber(), error.GetSqlState(), error.GetNativeError());
}

CZxOdbcError CZxOdbcError::FromPlatform(const CPlatformException& error)
{
    // The defaults fill the rest: an empty SQLSTATE and native code 0.
    return CZxOdbcError(error.GetErrMessage(), error.GetErrNumber());
}
