#include "CEnvGuard.h"

#include <cstdlib>

CEnvGuard::CEnvGuard(const char* pszName, const std::string& strValue) : m_strName(pszName)
{
    const char* pszOld = std::getenv(pszName);
    m_bHad = pszOld != nullptr;
    m_strSaved = m_bHad ? pszOld : "";
    ::setenv(pszName, strValue.c_str(), 1);
}

CEnvGuard::~CEnvGuard()
{
    if (m_bHad)
        ::setenv(m_strName.c_str(), m_strSaved.c_str(), 1);
    else
        ::unsetenv(m_strName.c_str());
}
