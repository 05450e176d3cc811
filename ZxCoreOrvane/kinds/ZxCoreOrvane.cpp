#include "ZxCoreOrvane.h"

#include "CZxCoreLibrary.h"
#include "CZxCoreMessages.h"

int ZxCoreInit(const CString& strFolder)
{
    return CZxCoreLibrary::Instance().Init(strFolder);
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
