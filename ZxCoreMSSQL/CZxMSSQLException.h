#pragma once
#include "CString.h"
#include "CZxException.h"

class CZxOdbcError;

// The exception of the live SQL Server library, thrown by value and caught as CZxException:
// one of the library's errors with its fixed English text, or a message as given (the driver's
// or the server's) with a number. Made from a driver's failure it keeps every diagnostic text,
// the SQLSTATE and the native code, which is also its number (the Ado layer's own errors keep
// ADO's number and have no SQLSTATE). The SQL Azure library throws its
// subclass.
class CZxMSSQLException : public CZxException
{
public:
    // The library's own errors; GetErrNumber gives them.
    enum Error : int
    {
        ERR_NONE = 0,
        ERR_NOT_AVAILABLE = 1,      // the live connection is not part of this build
        ERR_INVALID_CONDITION = 2,  // a filter condition with an unknown comparison
        ERR_INVALID_VALUE = 3       // a filter value that cannot be written as a literal
    };

    CZxMSSQLException() = default;
    explicit CZxMSSQLException(Error nError);
    explicit CZxMSSQLException(const CString& strMessage, int nNumber = ERR_NONE);
    // A failure below the library (CZxOdbcError): its whole text, number, SQLSTATE and native code.
    explicit CZxMSSQLException(const CZxOdbcError& error);
    CZxMSSQLException(const CZxMSSQLException&) = default;
    CZxMSSQLException& operator=(const CZxMSSQLException&) = default;
    ~CZxMSSQLException() override;

    int GetErrNumber() const override;
    int GetErrCode() const override;            // always 0
    CString GetErrString() const override;
    CString GetErrMessage() const override;

    // The fixed text of one of the library's errors; empty for ERR_NONE and unknown numbers.
    static CString GetErrorText(Error nError);

private:
    int m_nNumber = ERR_NONE;
    CString m_strMessage;
};
