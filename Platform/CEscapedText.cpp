/*
 * Turns reserved characters into four-character \xHH codes and back, in one pass each way.
 */
#include "CEscapedText.h"

#include <cstddef>
#include <string_view>

#include "CNumberText.h"

namespace
{
bool NeedsEscape(char16_t ch)
{
    return ch < 0x20 || ch == u'\\' || ch == u'=' || ch == u'[' || ch == u']' || ch == 0x7F;
}
} // namespace

CString CEscapedText::Escape(const CString& strText)
{
    CString strOut;
    for (const char16_t ch : strText.View())
    {
        // "a=b" becomes "a\x3Db". The backslash is escaped too, so a literal "\x3D" in the text
        // does not read back as "=".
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
        // Needs three more characters after the backslash, so a code cut short by the end of the
        // text is copied as it stands.
        const bool bEscape = text[i] == u'\\' && i + 3 < text.size() && text[i + 1] == u'x';
        const int nHigh = bEscape ? CNumberText::HexDigitValue(text[i + 2]) : -1;
        const int nLow = bEscape ? CNumberText::HexDigitValue(text[i + 3]) : -1;
        if (nHigh >= 0 && nLow >= 0)
        {
            strOut += static_cast<char16_t>(nHigh * 16 + nLow);
            i += 3;
        }
        else
            strOut += text[i];
    }
    return strOut;
}
