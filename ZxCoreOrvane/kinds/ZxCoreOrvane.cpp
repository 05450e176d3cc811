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
    if (!strMSSQLDriver.IsEmpty())
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(strMSSQLDriver);
    if (!strDB2Driver.IsEmpty())
        CZxDB2DatabaseConnectionInfo::SetOdbcDriver(strDB2Driver);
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
