#pragma once
#include <exception>
#include <string>

#include "CString.h"
#include "IZxMessageBoxPort.h"

// Base of the exceptions of every library (backends and framework). Each library throws its own
// subclass by value; callers catch a reference to CZxException and read the message, or, in code
// that knows nothing of the system, catch std::exception and read what().
// An exception made from a driver's failure keeps the driver's SQLSTATE and native code, so that
// callers decide on the SQLSTATE's class (08 a lost connection, 22 and 23 a bad row), never on
// the message text.
class CZxException : public std::exception
{
public:
    CZxException() = default;
    CZxException(const CZxException&) = default;
    CZxException& operator=(const CZxException&) = default;
    ~CZxException() override;

    // Shows GetErrMessage() with the caption "Error" and the error icon through CZxMessageBox;
    // returns the box's answer. Subclasses with their own caption or text override it.
    virtual int DoMessageBox(HWND hParent) const;
    virtual int GetErrNumber() const = 0;
    virtual int GetErrCode() const = 0;
    // The message as stored.
    virtual CString GetErrString() const = 0;
    // The message as shown to the user and passed to the error output.
    virtual CString GetErrMessage() const = 0;

    // The driver's SQLSTATE ("08S01") and native error code; empty and 0 when the error is not
    // the driver's.
    const CString& GetSqlState() const noexcept { return m_strSqlState; }
    long GetNativeError() const noexcept { return m_nNativeError; }

    // GetErrMessage() in UTF-8; made on the first call and kept, so the pointer stays valid for
    // the exception's lifetime.
    const char* what() const noexcept override;

protected:
    void SetDriverDiagnostics(const CString& strSqlState, long nNativeError);

private:
    CString m_strSqlState;
    long m_nNativeError = 0;
    mutable std::string m_strWhat;
    mutable bool m_bWhatMade = false;
};
