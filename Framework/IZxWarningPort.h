#pragma once

#include "CString.h"

// Receives the warnings of the libraries: an object left out or written weaker than asked (a key,
// a foreign key, a view, a narrowed type). A run installs one so that each warning reaches its
// log, the console and the window as it happens, and is counted. Called from any thread.
class IZxWarningPort
{
public:
    virtual ~IZxWarningPort() = default;
    virtual void Warning(const CString& strText) = 0;
};
