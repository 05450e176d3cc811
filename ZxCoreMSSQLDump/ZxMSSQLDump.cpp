/*
 * Entry points of the library, working on one shared message object.
 */
#include "ZxMSSQLDump.h"

#include "CZxDumpMessages.h"

int ZxMSSQLDumpInit(const CString& strFolder)
{
    return ZxMSSQLDumpMessages().Init(strFolder);
}

void ZxMSSQLDumpDestroy()
{
    ZxMSSQLDumpMessages().Destroy();
}

CString ZxMSSQLDumpGetVer()
{
    return ZxMSSQLDumpMessages().LoadString(CZxDumpMessages::IDS_VERSION);
}

CZxDumpMessages& ZxMSSQLDumpMessages()
{
    // A function-local static is built on the first call, and C++ makes that safe when several
    // threads call at once.
    static CZxDumpMessages messages(u"ZxCoreMSSQLDump_Res", u"Vantrel. MSSQL dump library 1.6 (UniCode).",
                                    u"MSSQL");
    return messages;
}
