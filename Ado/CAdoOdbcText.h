#pragma once
#include <cstddef>

#include "AdoOdbcApi.h"
#include "CString.h"

// Texts between CString and ODBC's wide calls. SQLWCHAR is a 16-bit unsigned integer holding
// UTF-16, the same code units as CString's char16_t.
class CAdoOdbcText
{
public:
    // The string's own zero-terminated buffer, for input arguments; valid while the string lives.
    static SQLWCHAR* ToSqlWChar(const CString& str);
    static CString FromSqlWChar(const SQLWCHAR* pText, std::size_t nLength);
    // A zero-terminated text written by a driver into a buffer of nCapacity units.
    static CString FromTerminated(const SQLWCHAR* pText, std::size_t nCapacity);
};
