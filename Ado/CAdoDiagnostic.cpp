/*
 * Stores the three parts of one driver diagnostic as given.
 */
#include "CAdoDiagnostic.h"

CAdoDiagnostic::CAdoDiagnostic(const CString& strSqlState, long nNativeError, const CString& strMessage)
    : m_strSqlState(strSqlState), m_nNativeError(nNativeError), m_strMessage(strMessage)
{
}
