#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// Yes/no questions asked of the user, answered by whichever front end is installed.
class IPmxConfirmPort
{
public:
    virtual ~IPmxConfirmPort() = default;
    // TRUE only for an explicit Yes.
    virtual BOOL AskYesNo(const CString& strText, const CString& strCaption) = 0;
};
