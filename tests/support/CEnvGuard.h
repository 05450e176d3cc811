#pragma once
#include <string>

// Sets an environment variable for one test and puts back what was there (or its absence) when
// it goes, so that no test leaves PATH or another variable changed for the next.
class CEnvGuard
{
public:
    CEnvGuard(const char* pszName, const std::string& strValue);
    CEnvGuard(const CEnvGuard&) = delete;
    CEnvGuard& operator=(const CEnvGuard&) = delete;
    ~CEnvGuard();

private:
    std::string m_strName;
    bool m_bHad = false;
    std::string m_strSaved;
};
