/*
 * Names the backend and forwards start-up, shutdown and the version query to the one shared
 * message catalogue.
 */
#include "ZxDB2.h"

#include "CZxDB2Messages.h"

CString ZxDB2EngineName()
{
    return u"DB2";
}

int ZxDB2Init(const CString& strFolder)
{
    return CZxDB2Messages::Instance().Init(strFolder);
}

void ZxDB2Destroy()
{
    CZxDB2Messages::Instance().Destroy();
}

CString ZxDB2GetVer()
{
    return CZxDB2Messages::Instance().LoadString(CZxDB2Messages::IDS_VERSION);
}
