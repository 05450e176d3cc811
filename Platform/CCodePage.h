#pragma once
#include <string>
#include <string_view>

// Conversions between UTF-16 and byte encodings. The ANSI code page of this platform is UTF-8,
// so no character is lost when a text goes to a file or a narrow API.
class CCodePage
{
public:
    // Sound UTF-8: a 4-byte sequence is one surrogate pair and back; a malformed sequence or a
    // lone surrogate becomes U+FFFD, never dropped.
    static std::u16string Utf8ToUtf16(std::string_view utf8);
    static std::string Utf16ToUtf8(std::u16string_view text);
    // Appends the text's UTF-8 bytes, so that a caller writing many texts reuses one buffer.
    static void AppendUtf8(std::u16string_view text, std::string& strBytes);

    // Any charset ICU knows by name ("windows-1250", "ibm-850", "ISO-8859-2", ...). Bytes with no
    // character become U+FFFD; characters with no byte become the substitute byte.
    // An unknown charset name throws CPlatformException.
    static std::u16string ToUtf16(std::string_view bytes, const char* pszCharset);
    static std::string FromUtf16(std::u16string_view text, const char* pszCharset, char chSubstitute = '?');
};
