/*
 * Gives the program plain functions over the two singletons: start and stop go to CZxCoreLibrary,
 * text lookups to CZxCoreMessages. The driver settings bypass both and go straight to the
 * connection description classes.
 */
#include "ZxCoreOrvane.h"

#include "CZxCoreLibrary.h"
#include "CZxCoreMessages.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"

int ZxCoreInit(const CString& strFolder)
{
    return CZxCoreLibrary::Instance().Init(strFolder);
}

void ZxCoreSetOdbcDrivers(const CString& strMSSQLDriver, const CString& strDB2Driver)
{
    // The setters are static, so a driver name belongs to the whole backend class and not to one
    // connection.
    CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(strMSSQLDriver.IsEmpty() ? ZxCoreDefaultMSSQLDriver() : strMSSQLDriver);
    CZxDB2DatabaseConnectionInfo::SetOdbcDriver(strDB2Driver.IsEmpty() ? ZxCoreDefaultDB2Driver() : strDB2Driver);
}

CString ZxCoreDefaultMSSQLDriver()
{
    return CZxMSSQLDatabaseConnectionInfo::DEFAULT_ODBC_DRIVER;
}

CString ZxCoreDefaultDB2Driver()
{
    return CZxDB2DatabaseConnectionInfo::DEFAULT_ODBC_DRIVER;
}

void ZxCoreDestroy()
{
    CZxCoreLibrary::Instance().Destroy();
}

CString ZxCoreGetVer()
{
    return LoadCoreString(CZxCoreMessages::IDS_VERSION);
}

CString LoadCoreString(UINT nId)
{
    return CZxCoreMessages::Instance().LoadString(static_cast<int>(nId));
}
