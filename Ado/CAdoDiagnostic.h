#pragma once
#include "CString.h"

// One diagnostic record of a driver: its five-character SQLSTATE, the data source's own
// (native) error number and the message text.
class CAdoDiagnostic
{
public:
    CAdoDiagnostic(const CString& strSqlState, long nNativeError, const CString& strMessage);

    const CString& GetSqlState() const { return m_strSqlState; }
    long GetNativeError() const { return m_nNativeError; }
    const CString& GetMessage() const { return m_strMessage; }

private:
    CString m_strSqlState;
    long m_nNativeError;
    CString m_strMessage;
};
