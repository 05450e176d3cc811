#pragma once

#include "CString.h"
#include "IZxWarningPort.h"

// The one way the libraries tell the user that something was left out or changed: through the
// installed port, or, with none installed (a structure read outside a run, tests), as a line
// "Warning: <text>" on standard error, so that no warning is ever dropped.
class CZxWarning
{
public:
    // The port stays the installer's; it must outlive its installation. Null removes it.
    static void SetPort(IZxWarningPort* pPort) noexcept;
    static IZxWarningPort* GetPort() noexcept;

    static void Report(const CString& strText);
};
