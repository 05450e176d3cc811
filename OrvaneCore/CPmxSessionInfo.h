#pragma once
#include "CString.h"

// One saved session as the sessions folder lists it.
struct CPmxSessionInfo
{
    CString strName;          // the root value "Name"
    CString strFileName;      // without folder
    int nVersionLo = 0;
    int nVersionHi = 0;
};
