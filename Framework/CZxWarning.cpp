#include "CZxWarning.h"

#include <atomic>
#include <cstdio>

namespace
{
// Installed by the thread that starts a run, read by whichever thread warns.
std::atomic<IZxWarningPort*> g_pPort{nullptr};
} // namespace

void CZxWarning::SetPort(IZxWarningPort* pPort) noexcept
{
    g_pPort.store(pPort);
}

IZxWarningPort* CZxWarning::GetPort() noexcept
{
    return g_pPort.load();
}

void CZxWarning::Report(const CString& strText)
{
    if (IZxWarningPort* pPort = GetPort())
    {
        pPort->Warning(strText);
        return;
    }
    // One write, so lines of concurrent reports do not interleave.
    std::fputs((CString(u"Warning: ") + strText + u"\n").ToUtf8().c_str(), stderr);
}
