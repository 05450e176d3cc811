#pragma once
#include <functional>
#include <vector>

#include "CString.h"
#include "CZxOdbcError.h"

class CZxOdbcTarget;

// The drivers unixODBC has installed, by name; a test gives a list of its own.
using CZxOdbcDriverList = std::function<std::vector<CString>()>;

// The error of a connection that could not be opened, built in this one place for both live
// backends: what was tried (driver, server and port, database), then every diagnostic text of
// the driver. A driver that is not installed, which the driver manager only reports as a library
// it cannot load, is named with the installed ones and where the program chooses another. The
// SQLSTATE, native code and number stay the driver's, so callers still decide on them.
class CZxOdbcConnectFailure
{
public:
    // Where the window chooses the drivers: the Settings dialog's group of that name.
    static constexpr const char16_t* SETTINGS_GROUP = u"ODBC drivers";

    // error told with the target. The installed drivers are asked only now that the open failed;
    // without a list (null fnInstalled) no driver is called missing.
    static CZxOdbcError Explain(const CZxOdbcError& error, const CZxOdbcTarget& target,
                                const CZxOdbcDriverList& fnInstalled);
    // "Could not connect through the ODBC driver "X" to server ...:" and the driver's text.
    static CString Failed(const CZxOdbcTarget& target, const CString& strDriverText);
    // The driver is missing: its name, the installed ones, where to choose another, then the
    // driver manager's text.
    static CString MissingDriver(const CZxOdbcTarget& target, const std::vector<CString>& installed,
                                 const CString& strDriverText);

private:
    static CString ListDrivers(const std::vector<CString>& installed);
};
