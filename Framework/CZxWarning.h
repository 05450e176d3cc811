#pragma once

#include "CString.h"
#include "IZxWarningPort.h"

// The one way the libraries tell the user that something was left out or changed: through the
// installed port, or, with none installed (a structure read outside a run, tests), as a line
// "Warning: <text>" on standard error, so that no warning is ever dropped. The warnings told to a
// port are counted from its installation, so that the run that installed it can sum them up at
// its end whichever thread told them.
class CZxWarning
{
public:
    // The port stays the installer's; it must outlive its installation. Null removes it. Either
    // starts the count afresh.
    static void SetPort(IZxWarningPort* pPort) noexcept;
    static IZxWarningPort* GetPort() noexcept;
    // The warnings told to the port installed now, since its installation; 0 without a port.
    static int GetCount() noexcept;

    // One warning: a whole sentence naming the object left out or changed.
    static void Report(const CString& strText);
    // The warning as a line of a log or of standard error: "Warning: <text>".
    static CString FormatLine(const CString& strText);
};
