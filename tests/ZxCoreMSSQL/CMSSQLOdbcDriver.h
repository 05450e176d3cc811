#pragma once
#include "CString.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"

// Points the family's ODBC driver setting at another registered driver for one test, and
// gives it back afterwards.
class CMSSQLOdbcDriver
{
public:
    explicit CMSSQLOdbcDriver(const CString& strDriver) : m_strSaved(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver())
    {
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(strDriver);
    }
    ~CMSSQLOdbcDriver() { CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSaved); }
    CMSSQLOdbcDriver(const CMSSQLOdbcDriver&) = delete;
    CMSSQLOdbcDriver& operator=(const CMSSQLOdbcDriver&) = delete;

private:
    CString m_strSaved;
};
