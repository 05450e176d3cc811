#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "IZxWarningPort.h"

// The libraries' warning port for a test: installed for its life (the port before it put back
// after), it keeps each warning's text, from whichever thread it came.
class CRecordingWarningPort : public IZxWarningPort
{
public:
    CRecordingWarningPort();
    CRecordingWarningPort(const CRecordingWarningPort&) = delete;
    CRecordingWarningPort& operator=(const CRecordingWarningPort&) = delete;
    ~CRecordingWarningPort() override;

    void Warning(const CString& strText) override;
    // The texts so far, as UTF-8, in the order they came.
    std::vector<std::string> GetTexts() const;

private:
    IZxWarningPort* m_pEarlier;
    mutable std::mutex m_lock;
    std::vector<std::string> m_texts;    // under m_lock
};
