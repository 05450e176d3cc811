#pragma once
#include "CString.h"
#include "CZxException.h"

// A failure of a test backend as a driver would give it: a message and, where a test needs the
// engine to tell failures apart, the SQLSTATE a real server sends (23000 for a refused row, 08S01
// for a lost connection) or the mark of an output that cannot be written.
class CTestDriverException : public CZxException
{
public:
    explicit CTestDriverException(const CString& strMessage, const CString& strSqlState = CString(),
                                  bool bOutputFailed = false)
        : m_strMessage(strMessage)
    {
        if (!strSqlState.IsEmpty())
            SetDriverDiagnostics(strSqlState, 0);
        if (bOutputFailed)
            SetOutputFailed();
    }

    int GetErrNumber() const override { return 1; }
    int GetErrCode() const override { return 0; }
    CString GetErrString() const override { return m_strMessage; }
    CString GetErrMessage() const override { return m_strMessage; }

private:
    CString m_strMessage;
};
