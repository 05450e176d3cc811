#include "CZxWarning.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace
{
// Installed by the thread that starts a run, read by whichever thread warns; the lock keeps a
// warning from being counted for a port that has just been replaced.
std::mutex g_portLock;
IZxWarningPort* g_pPort = nullptr;    // under g_portLock
int g_nCount = 0;                     // under g_portLock
} // namespace

void CZxWarning::SetPort(IZxWarningPort* pPort) noexcept
{
    const std::lock_guard<std::mutex> guard(g_portLock);
    g_pPort = pPort;
    g_nCount = 0;
}

IZxWarningPort* CZxWarning::GetPort() noexcept
{
    const std::lock_guard<std::mutex> guard(g_portLock);
    return g_pPort;
}

int CZxWarning::GetCount() noexcept
{
    const std::lock_guard<std::mutex> guard(g_portLock);
    return g_nCount;
}

CString CZxWarning::FormatLine(const CString& strText)
{
    return u"Warning: " + strText;
}

void CZxWarning::Report(const CString& strText)
{
    IZxWarningPort* pPort = nullptr;
    {
        const std::lock_guard<std::mutex> guard(g_portLock);
        pPort = g_pPort;
        if (pPort != nullptr)
            ++g_nCount;
    }
    // Told outside the lock: a port may take its time (a log on a slow disk) or warn in turn.
    if (pPort != nullptr)
    {
        pPort->Warning(strText);
        return;
    }
    // One write, so lines of concurrent reports do not interleave.
    std::fputs((FormatLine(strText) + u"\n").ToUtf8().c_str(), stderr);
}
