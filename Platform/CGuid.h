#pragma once
#include "CString.h"

// Random (version 4) GUIDs as text.
class CGuid
{
public:
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hex from the kernel's random source.
    // Throws CPlatformException when no random bytes can be had, never returning an empty ID.
    static CString NewText();
};
