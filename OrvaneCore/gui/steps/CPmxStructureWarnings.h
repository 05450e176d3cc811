#pragma once
#include <mutex>
#include <vector>

#include "CString.h"
#include "IZxWarningPort.h"

// The warnings of a structure read or conversion in the window, outside any run: what the
// Source and Destination steps read and convert is left out or changed there, while the user
// can still change the selection, so it is told at once, in one box a line per warning, when the
// step's work ends (whichever way it ends). Installed as the warning port for its life; the port
// before it is put back after.
class CPmxStructureWarnings : public IZxWarningPort
{
public:
    CPmxStructureWarnings();
    CPmxStructureWarnings(const CPmxStructureWarnings&) = delete;
    CPmxStructureWarnings& operator=(const CPmxStructureWarnings&) = delete;
    // Puts the earlier port back and shows the warnings told meanwhile, if any.
    ~CPmxStructureWarnings() override;

    // From the reader's threads too.
    void Warning(const CString& strText) override;

private:
    IZxWarningPort* m_pEarlier;
    std::mutex m_lock;
    std::vector<CString> m_warnings;    // under m_lock
};
