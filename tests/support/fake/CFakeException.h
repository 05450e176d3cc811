#pragma once
#include "CString.h"
#include "CZxException.h"

// The fake kind's error: an injected failure or a call the fake database refuses.
class CFakeException : public CZxException
{
public:
    explicit CFakeException(const CString& strMessage) : m_strMessage(strMessage) {}

    int GetErrNumber() const override { return 1; }
    int GetErrCode() const override { return 0; }
    CString GetErrString() const override { return m_strMessage; }
    CString GetErrMessage() const override { return m_strMessage; }

private:
    CString m_strMessage;
};
