#pragma once
#include <exception>
#include <string>

#include "CString.h"
#include "PlatformTypes.h"

// The views' own error: a dialog asked for a form that the registry cannot make (no form for its
// template, or the form of another logic class). It names the template, so that a dialog written
// without its registration fails its first view test instead of never showing.
class CPmxFormException : public std::exception
{
public:
    CPmxFormException(UINT nIDTemplate, const CString& strMessage);

    UINT GetTemplateID() const noexcept { return m_nIDTemplate; }
    const CString& GetErrMessage() const noexcept { return m_strMessage; }
    const char* what() const noexcept override { return m_strUtf8.c_str(); }

private:
    UINT m_nIDTemplate;
    CString m_strMessage;
    std::string m_strUtf8;
};
