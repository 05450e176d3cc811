#pragma once
#include "CString.h"
#include "CZxException.h"

// Why a view's definition could not be read into the model: a construct the model cannot hold
// (named as the structure warning names it, "APPLY", "a table hint") or a text the reader does
// not understand, with its position. The view is then left out whole; never written in part.
class CZxViewReadError : public CZxException
{
public:
    enum ErrorNumber : int
    {
        UNSUPPORTED = 1,   // a construct the model cannot hold
        UNREADABLE = 2     // a text the reader does not understand
    };

    CZxViewReadError(ErrorNumber nNumber, const CString& strConstruct);

    // The construct that stopped the reader, as the warning names it.
    const CString& GetConstruct() const { return m_strConstruct; }
    int GetErrNumber() const override;
    int GetErrCode() const override;   // always 0
    CString GetErrString() const override;
    CString GetErrMessage() const override;

private:
    ErrorNumber m_nNumber;
    CString m_strConstruct;
};
