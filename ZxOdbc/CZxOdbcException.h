#pragma once
#include "CString.h"
#include "CZxException.h"

// The exception of the ODBC value rules: a value a column cannot take, or memory that ran out
// while a value was made. It never reaches a backend's caller: CZxOdbcError::Translate turns it
// into the backend's own exception with the same text.
class CZxOdbcException : public CZxException
{
public:
    explicit CZxOdbcException(const CString& strMessage);
    CZxOdbcException(const CZxOdbcException&) = default;
    CZxOdbcException& operator=(const CZxOdbcException&) = default;
    ~CZxOdbcException() override;

    int GetErrNumber() const override;      // always 0
    int GetErrCode() const override;        // always 0
    CString GetErrString() const override;
    CString GetErrMessage() const override;

    // The text of running out of memory while a value was made.
    static constexpr const char16_t* OUT_OF_MEMORY = u"Memory allocation error.";

private:
    CString m_strMessage;
};
