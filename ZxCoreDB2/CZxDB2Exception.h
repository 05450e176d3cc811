#pragma once
#include <utility>

#include "CString.h"
#include "CZxException.h"
#include "CZxOdbcError.h"

// The one exception of the DB2 library, thrown by value and caught as CZxException: a fixed
// English text or the driver's message, a code (0 unless a caller gives one) and a number that
// is always 0. Made from a driver's failure it keeps the driver's SQLSTATE and native code.
class CZxDB2Exception : public CZxException
{
public:
    CZxDB2Exception() = default;
    explicit CZxDB2Exception(const CString& strMessage, unsigned int nCode = 0);
    // A failure below the library (CZxOdbcError): its whole text, SQLSTATE and native code.
    explicit CZxDB2Exception(const CZxOdbcError& error);
    CZxDB2Exception(const CZxDB2Exception&) = default;
    CZxDB2Exception& operator=(const CZxDB2Exception&) = default;
    ~CZxDB2Exception() override;

    int GetErrNumber() const override;
    int GetErrCode() const override;
    CString GetErrString() const override;
    CString GetErrMessage() const override;

    // Runs fnCall and rethrows a failure below the library (the driver's diagnostics, a closed
    // object, a value read as the wrong kind or one a column cannot take, memory) as
    // CZxDB2Exception with that message, so that callers of the library see one exception type.
    template <class F>
    static decltype(auto) Translate(F&& fnCall)
    {
        return CZxOdbcError::Translate(std::forward<F>(fnCall), &Throw);
    }
    [[noreturn]] static void Throw(const CZxOdbcError& error);

private:
    int m_nCode = 0;
    int m_nNumber = 0;
    CString m_strMessage;
};
