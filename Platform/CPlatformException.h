#pragma once
#include <exception>
#include <string>

#include "CString.h"

// The one error type of the platform layer: a number (errno or our own code) and a message.
class CPlatformException : public std::exception
{
public:
    CPlatformException(int nNumber, const CString& strMessage);

    int GetErrNumber() const noexcept { return m_nNumber; }
    const CString& GetErrMessage() const noexcept { return m_strMessage; }
    const char* what() const noexcept override { return m_strUtf8.c_str(); }

    // An error whose cause is the current errno, e.g. "Cannot open file x: No such file or directory".
    static CPlatformException FromErrno(const CString& strWhat);

private:
    int m_nNumber;
    CString m_strMessage;
    std::string m_strUtf8;
};
