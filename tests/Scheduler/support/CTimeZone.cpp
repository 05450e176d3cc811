/*
 * Keeps the old TZ as an optional, so that an unset variable is removed again rather than emptied.
 */
#include "CTimeZone.h"

#include <cstdlib>
#include <ctime>

CTimeZone::CTimeZone(const char* pszZone)
{
    // The text is copied before setenv, which may invalidate the pointer that getenv returned.
    if (const char* pszOld = std::getenv("TZ"))
        m_strOld = pszOld;
    setenv("TZ", pszZone, 1);
    tzset();
}

CTimeZone::~CTimeZone()
{
    if (m_strOld)
        setenv("TZ", m_strOld->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
