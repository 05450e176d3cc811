#pragma once
#include <exception>
#include <string>

#include "CString.h"
#include "IZxMessageBoxPort.h"

// Base of the exceptions of every library (backends and framework). Each library throws its own
// subclass by value; callers catch a reference to CZxException and read the message, or, in code
// that knows nothing of the system, catch std::exception and read what().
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

    // GetErrMessage() in UTF-8; made on the first call and kept, so the pointer stays valid for
    // the exception's lifetime.
    const char* what() const noexcept override;

private:
    mutable std::string m_strWhat;
    mutable bool m_bWhatMade = false;
};
