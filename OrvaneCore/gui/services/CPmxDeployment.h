#pragma once
#include "CString.h"

class CSettingsStore;

// The addresses an installation names in the settings file's section "Deployment": read, never
// written. An empty or missing key hides the control that would open it.
class CPmxDeployment
{
public:
    CPmxDeployment() = default;
    explicit CPmxDeployment(const CSettingsStore& store);

    const CString& GetUninstallPage() const { return m_strUninstallPage; }
    const CString& GetHomePage() const { return m_strHomePage; }
    const CString& GetProductPage() const { return m_strProductPage; }
    const CString& GetSupportMail() const { return m_strSupportMail; }
    const CString& GetVersionCheckPage() const { return m_strVersionCheckPage; }

private:
    CString m_strUninstallPage;
    CString m_strHomePage;
    CString m_strProductPage;
    CString m_strSupportMail;
    CString m_strVersionCheckPage;
};
