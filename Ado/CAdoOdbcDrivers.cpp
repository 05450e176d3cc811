/*
 * Asks the ODBC driver manager for its driver list and compares names against it. Installed builds
 * a fresh list through a temporary environment handle on every call, and IsInstalled passes that
 * list to IsListed, which a caller already holding a list can use without asking again.
 */
#include "CAdoOdbcDrivers.h"

#include <array>

#include "AdoOdbcApi.h"
#include "CAdoOdbcHandle.h"
#include "CAdoOdbcText.h"

std::vector<CString> CAdoOdbcDrivers::Installed()
{
    CAdoOdbcHandle environment(static_cast<short>(SQL_HANDLE_ENV), nullptr);
    // The ODBC version must be set before SQLDriversW, which otherwise fails with a sequence
    // error.
    environment.Check(SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0),
                      u"SQLSetEnvAttr");
    std::vector<CString> drivers;
    std::array<SQLWCHAR, 512> description{};
    std::array<SQLWCHAR, 2048> attributes{};
    for (SQLUSMALLINT nDirection = SQL_FETCH_FIRST;; nDirection = SQL_FETCH_NEXT)
    {
        SQLSMALLINT nDescription = 0;
        SQLSMALLINT nAttributes = 0;
        const SQLRETURN nReturn =
            SQLDriversW(environment.Get(), nDirection, description.data(), static_cast<SQLSMALLINT>(description.size()),
                        &nDescription, attributes.data(), static_cast<SQLSMALLINT>(attributes.size()), &nAttributes);
        // With no driver installed this is met on the first pass, so the empty list is returned.
        // It is tested before Check, which would throw on it.
        if (nReturn == SQL_NO_DATA)
            return drivers;
        environment.Check(nReturn, u"SQLDriversW");
        drivers.push_back(CAdoOdbcText::FromTerminated(description.data(), description.size()));
    }
}

BOOL CAdoOdbcDrivers::IsInstalled(const CString& strDriver)
{
    return IsListed(Installed(), strDriver);
}

BOOL CAdoOdbcDrivers::IsListed(const std::vector<CString>& drivers, const CString& strDriver)
{
    for (const CString& strName : drivers)
    {
        if (strName.CompareNoCase(strDriver) == 0)
            return TRUE;
    }
    return FALSE;
}
