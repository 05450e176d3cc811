#pragma once
#include <exception>
#include <string>

#include "CString.h"

// A session that cannot be read or changed as asked: carries the message number and its text.
class CPmxSessionManagerException : public std::exception
{
public:
    // The text of message nId, with "%s" filled by strArgument when the text asks for it.
    explicit CPmxSessionManagerException(int nId, const CString& strArgument = CString());

    int GetErrNumber() const noexcept { return m_nId; }
    const CString& GetErrMessage() const noexcept { return m_strMessage; }
    const char* what() const noexcept override { return m_strUtf8.c_str(); }

private:
    static CString FormatMessage(int nId, const CString& strArgument);

    int m_nId;
    CString m_strMessage;
    std::string m_strUtf8;
};
