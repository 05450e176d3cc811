#pragma once
#include <vector>

#include "CString.h"

// The drivers unixODBC has installed (odbcinst.ini), by the names a connection string's
// "Driver=" takes. Asked where a user chooses a driver and where a connection names one that
// is missing, so the message can list what is there instead.
class CAdoOdbcDrivers
{
public:
    // The installed drivers' names in the order unixODBC lists them; empty when none is
    // installed. Throws CAdoException when the driver manager cannot be asked.
    static std::vector<CString> Installed();
    // Whether strDriver names an installed driver; unixODBC compares names without case.
    static BOOL IsInstalled(const CString& strDriver);
    // Whether strDriver is one of drivers, compared as unixODBC compares them.
    static BOOL IsListed(const std::vector<CString>& drivers, const CString& strDriver);
};
