#include "CEscapedText.h"

#include <cstddef>
#include <string_view>

namespace
{
bool NeedsEscape(char16_t ch)
{
    return ch < 0x20 || ch == u'\\' || ch == u'=' || ch == u'[' || ch == u']' || ch == 0x7F;
}

int HexDigit(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    return -1;
}
} // namespace

CString CEscapedText::Escape(const CString& strText)
{
    CString strOut;
    for (const char16_t ch : strText.View())
    {
        if (NeedsEscape(ch))
            strOut.AppendFormat(u"\\x%02X", static_cast<unsigned>(ch));
        else
            strOut += ch;
    }
    return strOut;
}

CString CEscapedText::Unescape(const CString& strText)
{
    CString strOut;
    const std::u16string_view text = strText.View();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == u'\\' && i + 3 < text.size() && text[i + 1] == u'x' && HexDigit(text[i + 2]) >= 0
            && HexDigit(text[i + 3]) >= 0)
        {
            strOut += static_cast<char16_t>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        }
        else
            strOut += text[i];
    }
    return strOut;
}
