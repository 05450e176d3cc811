/*
 * Free functions over one shared message module, which holds the library's texts between
 * initialisation and destruction.
 */
#include "ZxMSSQL.h"

#include "CZxMSSQLMessages.h"

int ZxMSSQLInit(const CString& strFolder)
{
    return ZxMSSQLMessages().Init(strFolder);
}

void ZxMSSQLDestroy()
{
    ZxMSSQLMessages().Destroy();
}

CString ZxMSSQLGetVer()
{
    return ZxMSSQLMessages().LoadString(CZxMSSQLMessages::IDS_VERSION);
}

CZxMSSQLMessages& ZxMSSQLMessages()
{
    // Built on the first call, so it exists whichever of these functions is called first.
    static CZxMSSQLMessages messages(
        u"ZxCoreMSSQL_Res", u"Vantrel. MS SQL library 1.6 (UniCode).",
        u"-- MS SQL Server database --\r\nHost: %s\r\nPort: %d\r\nUser: %s\r\nPassword: %s\r\nDatabase: %s\r\n"
        u"Schema: %s\r\n");
    return messages;
}
