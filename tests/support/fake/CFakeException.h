#pragma once
#include "CTestDriverException.h"

// The fake kind's error: an injected failure (with the SQLSTATE or output mark the fault asks
// for) or a call the fake database refuses.
class CFakeException : public CTestDriverException
{
public:
    using CTestDriverException::CTestDriverException;
};
