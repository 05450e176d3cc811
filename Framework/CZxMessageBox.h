#pragma once
#include "CString.h"
#include "IZxMessageBoxPort.h"

// The one way the libraries show a message box: through the installed port, or, in a run without
// a front end (console, cron, tests), as a line on standard error without waiting for anyone.
class CZxMessageBox
{
public:
    // The port stays the installer's; it must outlive its installation. Null removes it.
    static void SetPort(IZxMessageBoxPort* pPort) noexcept;
    static IZxMessageBoxPort* GetPort() noexcept;

    // The port's answer; without a port writes "caption: text" (or the text alone when there is
    // no caption) to standard error and answers IDOK at once.
    static int Show(HWND hParent, const CString& strText, const CString& strCaption, UINT nType);
};
