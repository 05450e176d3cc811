/*
 * Converts text to and from bytes by masking and shifting, so the byte order does not depend on
 * the machine.
 */
#include "CUtf16Message.h"

std::string CUtf16Message::Encode(const CString& strText)
{
    std::string strBytes;
    strBytes.reserve(2 * static_cast<std::size_t>(strText.GetLength()) + 2);
    for (const char16_t ch : strText.View())
    {
        strBytes += static_cast<char>(ch & 0xFF);
        strBytes += static_cast<char>(ch >> 8);
    }
    strBytes.append(2, '\0');
    return strBytes;
}

CString CUtf16Message::Decode(const std::string& strBytes)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < strBytes.size(); i += 2)
    {
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended: AC 20
        // gives 0x20AC.
        const auto ch = static_cast<char16_t>(static_cast<unsigned char>(strBytes[i])
                                              | (static_cast<unsigned char>(strBytes[i + 1]) << 8));
        if (ch == 0)
            break;
        text += ch;
    }
    return CString(std::move(text));
}
