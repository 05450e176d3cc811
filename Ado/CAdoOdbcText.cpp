/*
 * Converts between CString and ODBC's wide text: input is passed as a pointer into the string
 * itself, while output is copied into a new CString.
 */
#include "CAdoOdbcText.h"

#include <cstring>
#include <string>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC's wide characters must be UTF-16 code units");

SQLWCHAR* CAdoOdbcText::ToSqlWChar(const CString& str)
{
    // The wide calls take input texts through non-const pointers but never write to them.
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(str.GetString()));
}

CString CAdoOdbcText::FromSqlWChar(const SQLWCHAR* pText, std::size_t nLength)
{
    std::u16string str(nLength, u'\0');
    if (nLength > 0)
    {
        std::memcpy(str.data(), pText, nLength * sizeof(char16_t));
    }
    return CString(std::move(str));
}

CString CAdoOdbcText::FromTerminated(const SQLWCHAR* pText, std::size_t nCapacity)
{
    std::size_t nLength = 0;
    // The capacity is tested first, so a buffer without a terminator is read to its end and no
    // further.
    while (nLength < nCapacity && pText[nLength] != 0)
    {
        ++nLength;
    }
    return FromSqlWChar(pText, nLength);
}
