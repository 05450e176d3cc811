/*
 * Holds the warning port for the object's life, gathers warnings under a lock and joins them at
 * the end; nested objects must end in reverse order of creation.
 */
#include "CPmxStructureWarnings.h"

#include "CZxMessageBox.h"
#include "CZxWarning.h"

CPmxStructureWarnings::CPmxStructureWarnings() : m_pEarlier(CZxWarning::GetPort())
{
    CZxWarning::SetPort(this);
}

CPmxStructureWarnings::~CPmxStructureWarnings()
{
    CZxWarning::SetPort(m_pEarlier);
    CString strText;
    // Newlines go only between warnings: A and B give A\nB.
    for (const CString& strWarning : m_warnings)
        strText += (strText.IsEmpty() ? CString() : CString(u"\n")) + strWarning;
    if (!strText.IsEmpty())
        CZxMessageBox::Show(nullptr, strText, u"Warning", MB_ICONWARNING);
}

void CPmxStructureWarnings::Warning(const CString& strText)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_warnings.push_back(strText);
}
