/*
 * Reads the addresses once, at construction, so a later change in the store does not reach an
 * existing object.
 */
#include "CPmxDeployment.h"

#include "settings/CSettingsStore.h"

namespace
{
constexpr char16_t kSection[] = u"Deployment";

CString Read(const CSettingsStore& store, const char16_t* pszName)
{
    CString strValue = store.GetProfileString(kSection, pszName, CString());
    // A value of blanks only becomes empty and so counts as missing.
    strValue.Trim();
    return strValue;
}
} // namespace

CPmxDeployment::CPmxDeployment(const CSettingsStore& store)
    : m_strUninstallPage(Read(store, u"UninstallPage")), m_strHomePage(Read(store, u"HomePage")),
      m_strProductPage(Read(store, u"ProductPage")), m_strSupportMail(Read(store, u"SupportMail")),
      m_strVersionCheckPage(Read(store, u"VersionCheckPage"))
{
}
