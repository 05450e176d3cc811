#include "CZxDB2Messages.h"

namespace
{
constexpr CMessageCatalog::Entry kTexts[] = {
    {CZxDB2Messages::IDS_VERSION, u"Vantrel. DB2 library 1.6 (UniCode)."},
    {CZxDB2Messages::IDS_CONNECTION_INFO,
     u"-- DB2 database --\r\nHost: %s\r\nPort: %d\r\nUser: %s\r\nPassword: %s\r\nDatabase: %s\r\nSchema: %s\r\n"},
    {CZxDB2Messages::IDS_YES, u"Yes"},
    {CZxDB2Messages::IDS_NO, u"No"},
};
} // namespace

CZxDB2Messages::CZxDB2Messages() : m_catalog(u"ZxCoreDB2_Res", kTexts)
{
}

BOOL CZxDB2Messages::Init(const CString& strFolder)
{
    std::lock_guard lock(m_initLock);
    if (!strFolder.IsEmpty())
        m_strFolder = strFolder;
    m_bLoaded = false;
    const BOOL bLoaded = m_catalog.Load(m_strFolder);
    m_bLoaded = bLoaded != FALSE;
    return bLoaded;
}

void CZxDB2Messages::Destroy()
{
    m_bLoaded = false;
}

CString CZxDB2Messages::LoadString(int nId) const
{
    return m_bLoaded ? m_catalog.LoadString(nId) : CString();
}

CZxDB2Messages& CZxDB2Messages::Instance()
{
    static CZxDB2Messages messages;
    return messages;
}
