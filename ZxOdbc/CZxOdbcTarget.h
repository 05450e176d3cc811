#pragma once
#include "CString.h"

// What a live backend's connection tries to reach: the ODBC driver, the server and its port, the
// database, and the settings key under which the program chooses that driver. A failure to
// connect tells it before the driver's text, so that the user sees which of them to mend; a
// password never goes into it.
class CZxOdbcTarget
{
public:
    // Nothing named: a failure is told as the driver said it.
    CZxOdbcTarget() = default;
    // nPort 0 names no port; an empty server is left out of the text, and its port with it.
    CZxOdbcTarget(const CString& strDriver, const CString& strServer, int nPort, const CString& strDatabase,
                  const CString& strDriverSetting);

    const CString& GetDriver() const { return m_strDriver; }
    // The settings key that names the driver, as "ODBC/MSSQLDriver".
    const CString& GetDriverSetting() const { return m_strDriverSetting; }
    BOOL IsNamed() const { return !m_strDriver.IsEmpty(); }
    // Where the connection goes: "server "h", port 1433, database "d"" ("without a database"
    // when none is named).
    CString DescribePlace() const;

private:
    CString m_strDriver;
    CString m_strServer;
    int m_nPort = 0;
    CString m_strDatabase;
    CString m_strDriverSetting;
};
