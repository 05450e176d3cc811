/*
 * Gates a catalogue's lookups behind a loaded flag, which Init sets after a successful load and
 * Destroy clears.
 */
#include "CMessageModule.h"

#include <iostream>

CMessageModule::CMessageModule(const CString& strName, std::span<const CMessageCatalog::Entry> defaultTexts)
    : m_catalog(strName, defaultTexts)
{
}

BOOL CMessageModule::Init(const CString& strFolder)
{
    std::lock_guard lock(m_initLock);
    if (!strFolder.IsEmpty())
        m_strFolder = strFolder;
    // Lookups give empty texts while loading; after a failure the catalogue keeps its older texts,
    // but the cleared flag hides them.
    m_bLoaded = false;
    const BOOL bLoaded = m_catalog.Load(m_strFolder);
    m_bLoaded = bLoaded != FALSE;
    if (!bLoaded)
        std::cerr << "Orvane: message catalogue not loaded: " << m_catalog.GetLoadError().ToUtf8() << '\n';
    return bLoaded;
}

void CMessageModule::Destroy()
{
    m_bLoaded = false;
}

CString CMessageModule::LoadString(int nId) const
{
    return m_bLoaded ? m_catalog.LoadString(nId) : CString();
}
