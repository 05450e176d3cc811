#pragma once
#include <string>

#include "CString.h"

// The bytes of one message between the programs: UTF-16 little-endian text followed by one
// NUL unit, 2 x (characters) + 2 bytes.
class CUtf16Message
{
public:
    static std::string Encode(const CString& strText);
    // The text up to the first NUL unit (or the end); an odd last byte is ignored.
    static CString Decode(const std::string& strBytes);
};
