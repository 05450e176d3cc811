/*
 * Installs itself as the CZxWarning port and restores the earlier one when destroyed, so nested
 * recorders must be destroyed in reverse order of creation.
 */
#include "CRecordingWarningPort.h"

#include "CZxWarning.h"

CRecordingWarningPort::CRecordingWarningPort() : m_pEarlier(CZxWarning::GetPort())
{
    CZxWarning::SetPort(this);
}

CRecordingWarningPort::~CRecordingWarningPort()
{
    CZxWarning::SetPort(m_pEarlier);
}

void CRecordingWarningPort::Warning(const CString& strText)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_texts.push_back(strText.ToUtf8());
}

std::vector<std::string> CRecordingWarningPort::GetTexts() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_texts;
}
