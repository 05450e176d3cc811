/*
 * Wraps one shared message object in free functions that load its texts from a folder, read the
 * version text and hand out the object, which is built on first use.
 */
#include "ZxMSSQLAzure.h"

#include "CZxMSSQLMessages.h"

int ZxMSSQLAzureInit(const CString& strFolder)
{
    return ZxMSSQLAzureMessages().Init(strFolder);
}

CString ZxMSSQLAzureGetVer()
{
    return ZxMSSQLAzureMessages().LoadString(CZxMSSQLMessages::IDS_VERSION);
}

CZxMSSQLMessages& ZxMSSQLAzureMessages()
{
    static CZxMSSQLMessages messages(
        u"ZxCoreMSSQLAzure_Res", u"Vantrel. MS SQL Azure library 1.6 (UniCode).",
        u"-- MS SQL Azure database --\r\nHost: %s\r\nPort: %d\r\nUser: %s\r\nPassword: %s\r\nDatabase: %s\r\n"
        u"Schema: %s\r\n");
    return messages;
}
