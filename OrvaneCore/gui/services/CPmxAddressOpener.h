#pragma once
#include <functional>

#include "CString.h"

// Opens an address (a web page, a "mailto:", a help file) in the desktop's program for it:
// "xdg-open" from PATH gets the address as its one argument, never through a shell, in a process
// group of its own, and is waited for on a thread of its own, so neither the GUI thread nor the
// run ever waits for a browser. The exit code reaches the caller from that thread.
class CPmxAddressOpener
{
public:
    // The code given when there is no "xdg-open" on PATH or it could not be started.
    static constexpr int kNoOpener = -1;

    // Returns at once; fnDone (may be empty) later gets xdg-open's exit code: 0 opened, 2 no such
    // file, 3 no program for it, kNoOpener, or another code.
    static void Open(const CString& strAddress, std::function<void(int nExitCode)> fnDone);
    // Waits for every opener started so far (at program end and in tests).
    static void WaitAll();
};
