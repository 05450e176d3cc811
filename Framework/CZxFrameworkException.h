#pragma once
#include "CString.h"
#include "CZxException.h"

// The framework library's own error: a number and a message, both as given.
class CZxFrameworkException : public CZxException
{
public:
    // Numbers of the framework's errors.
    enum ErrorNumber : int
    {
        ZXFE_INVALID_ARGUMENT = 1,   // an argument outside its range
        ZXFE_NO_CLASS_FOR_KIND = 2   // the class factory has no class of a database kind
    };

    CZxFrameworkException(int nNumber, const CString& strMessage);

    int GetErrNumber() const override;
    int GetErrCode() const override;   // always 0: the framework has no second code
    CString GetErrString() const override;
    CString GetErrMessage() const override;

private:
    int m_nNumber;
    CString m_strMessage;
};
