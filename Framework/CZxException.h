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
    // What a caller does about a failure, decided here once for every library.
    enum class ErrorClass
    {
        // Anything else: reported, and the caller goes on with the next object.
        Other,
        // The server refused the row's values (SQLSTATE classes 22 and 23): the row is reported
        // and the rest of its batch is sent again row by row.
        RowRefused,
        // The connection is gone (class 08, HYT00, HYT01, 40003, 57P01): nothing sent on it can
        // land, so the table ends with one error.
        ConnectionLost,
        // The destination cannot take anything more (a script file that cannot be written): the
        // run ends at once as a failure.
        OutputFailed,
    };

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
    ErrorClass GetErrorClass() const noexcept;
    // The class of an SQLSTATE alone, for callers holding a driver's diagnostic.
    static ErrorClass ClassOfSqlState(const CString& strSqlState) noexcept;

    // GetErrMessage() in UTF-8; made on the first call and kept, so the pointer stays valid for
    // the exception's lifetime.
    const char* what() const noexcept override;

protected:
    void SetDriverDiagnostics(const CString& strSqlState, long nNativeError);
    // Marks a failure of the destination's output itself, whatever its SQLSTATE.
    void SetOutputFailed() noexcept { m_bOutputFailed = true; }

private:
    CString m_strSqlState;
    long m_nNativeError = 0;
    bool m_bOutputFailed = false;
    mutable std::string m_strWhat;
    mutable bool m_bWhatMade = false;
};
