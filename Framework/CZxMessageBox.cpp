#include "CZxMessageBox.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace
{
// Installed by the GUI thread, read by whichever thread reports an error.
std::atomic<IZxMessageBoxPort*> g_pPort{nullptr};
}

void CZxMessageBox::SetPort(IZxMessageBoxPort* pPort) noexcept
{
    g_pPort.store(pPort);
}

IZxMessageBoxPort* CZxMessageBox::GetPort() noexcept
{
    return g_pPort.load();
}

int CZxMessageBox::Show(HWND hParent, const CString& strText, const CString& strCaption, UINT nType)
{
    if (IZxMessageBoxPort* pPort = GetPort())
        return pPort->MessageBox(hParent, strText, strCaption, nType);

    CString strLine(strCaption);
    if (!strLine.IsEmpty())
        strLine += u": ";
    strLine += strText;
    strLine += u'\n';
    // One write, so lines of concurrent reports do not interleave.
    std::fputs(strLine.ToUtf8().c_str(), stderr);
    return IDOK;
}
