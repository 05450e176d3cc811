/*
 * Recognises large object type names and limits the length they are written with; both methods
 * normalise the name first, so the table must hold upper-case names.
 */
#include "CZxDB2Types.h"

namespace
{
constexpr const char16_t* LARGE_OBJECT_TYPES[] = {u"CLOB", u"CHARACTER LARGE OBJECT", u"DBCLOB", u"BLOB",
                                                  u"BINARY LARGE OBJECT"};

CString NormalizeType(const CString& strType)
{
    CString strUpper(strType);
    strUpper.Trim();
    strUpper.MakeUpper();
    return strUpper;
}
} // namespace

BOOL CZxDB2Types::IsLargeObject(const CString& strType)
{
    const CString strUpper = NormalizeType(strType);
    for (const char16_t* pszType : LARGE_OBJECT_TYPES)
    {
        if (strUpper == pszType)
            return TRUE;
    }
    return FALSE;
}

long CZxDB2Types::GetLargeObjectLength(const CString& strType, long nLength)
{
    if (!IsLargeObject(strType))
        return nLength;
    // DBCLOB's length counts two-byte characters.
    const long nLargest = NormalizeType(strType) == u"DBCLOB" ? MAX_LOGGED_LOB_BYTES / 2 : MAX_LOGGED_LOB_BYTES;
    // CLOB with 5000 stays 5000; CLOB with 0 or 2000000000 becomes 1073741824, and DBCLOB with
    // 2000000000 becomes 536870912.
    return nLength > 0 && nLength <= nLargest ? nLength : nLargest;
}
