/*
 * Free functions that forward to one shared message module.
 */
#include "ZxDB2Dump.h"

#include "CZxDumpMessages.h"

int ZxDB2DumpInit(const CString& strFolder)
{
    return ZxDB2DumpMessages().Init(strFolder);
}

void ZxDB2DumpDestroy()
{
    ZxDB2DumpMessages().Destroy();
}

CString ZxDB2DumpGetVer()
{
    return ZxDB2DumpMessages().LoadString(CZxDumpMessages::IDS_VERSION);
}

CZxDumpMessages& ZxDB2DumpMessages()
{
    // Built on the first call, so it is ready even for callers that run before ZxDB2DumpInit.
    static CZxDumpMessages messages(u"ZxCoreDB2Dump_Res", u"Vantrel. DB2 dump library 1.6 (UniCode).",
                                    u"DB2");
    return messages;
}
