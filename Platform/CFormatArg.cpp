/*
 * Builds text arguments as views of the caller's characters, which must outlive the argument; a
 * null pointer becomes an empty view with the null flag set.
 */
#include "CFormatArg.h"

#include "CString.h"

CFormatArg::CFormatArg(const CString& str) : m_kind(Kind::Text), m_nBytes(0), m_nUnsigned(0), m_text(str.View())
{
}

CFormatArg::CFormatArg(const char16_t* psz)
    : m_kind(Kind::Text), m_nBytes(0), m_bNull(psz == nullptr), m_nUnsigned(0),
      m_text(psz ? std::u16string_view(psz) : std::u16string_view())
{
}

CFormatArg::CFormatArg(const char* psz)
    : m_kind(Kind::Utf8Text), m_nBytes(0), m_bNull(psz == nullptr), m_nUnsigned(0),
      m_utf8(psz ? std::string_view(psz) : std::string_view())
{
}
