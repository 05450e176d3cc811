#pragma once
#include "CString.h"

// Texts kept one per line in the key=value files of the settings and the scheduled tasks: line
// breaks, the other control characters, "=", the brackets and the escape itself are written as
// \xHH, so any value, even one holding "=" or a line break, reads back as it was.
class CEscapedText
{
public:
    static CString Escape(const CString& strText);
    // A backslash that starts no \xHH is kept as it is.
    static CString Unescape(const CString& strText);
};
