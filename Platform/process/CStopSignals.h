#pragma once
#include "PlatformTypes.h"

// Ctrl+C (SIGINT), SIGTERM and SIGHUP (the terminal went away) ask the program to stop
// instead of ending it, so that it can stop its child cleanly.
class CStopSignals
{
public:
    // Installs the handlers; each signal then only raises the flag.
    static void Install();
    // Back to the default handling.
    static void Uninstall();
    static BOOL IsRaised();
    static void Clear();
};
