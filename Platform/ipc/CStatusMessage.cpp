/*
 * Turns a tag and a text into one element and back, with a single table of escapes serving both
 * directions. Format escapes the text but inserts the tag as given; Parse checks the frame first
 * and then unescapes what lies inside. The output parameters are written after the last check, so
 * a FALSE leaves them untouched.
 */
#include "CStatusMessage.h"

#include <string_view>

namespace
{
// One pair, looked up by its plain side in Escape and by its escaped side in Unescape.
struct CEscape
{
    char16_t chPlain;
    std::u16string_view strEscaped;
};

// NUL as well: the message ends at its first NUL unit, which would cut the text and its tag.
constexpr CEscape kEscapes[] = {
    {u'&', u"&amp;"},
    {u'<', u"&lt;"},
    {u'>', u"&gt;"},
    {u'\0', u"&#0;"},
};
} // namespace

CString CStatusMessage::Format(const CString& strTag, const CString& strText)
{
    return u"<" + strTag + u">" + Escape(strText) + u"</" + strTag + u">";
}

BOOL CStatusMessage::Parse(const CString& strMessage, CString& rstrTag, CString& rstrText)
{
    const std::u16string_view message = strMessage.View();
    const std::size_t nTagEnd = message.find(u'>');
    // The earliest valid end is 2, as in "<A>"; "<>" has it at 1 and is refused for its empty tag.
    if (message.empty() || message.front() != u'<' || nTagEnd == std::u16string_view::npos || nTagEnd < 2)
        return FALSE;
    const std::u16string_view tag = message.substr(1, nTagEnd - 1);
    const std::u16string closing = u"</" + std::u16string(tag) + u">";
    // Both tags must fit, which the subtraction below relies on: "<A></A>" has 3 + 4 = 7 units and
    // gives an empty text.
    if (message.size() < nTagEnd + 1 + closing.size() || !message.ends_with(closing))
        return FALSE;
    const std::u16string_view text = message.substr(nTagEnd + 1, message.size() - nTagEnd - 1 - closing.size());
    // Escaped text holds no angle bracket; one there means the message was not built here.
    if (tag.find_first_of(u"</") != std::u16string_view::npos || text.find_first_of(u"<>") != std::u16string_view::npos)
        return FALSE;
    rstrTag = CString(tag);
    rstrText = Unescape(CString(text));
    return TRUE;
}

CString CStatusMessage::Escape(const CString& strText)
{
    std::u16string strOut;
    strOut.reserve(static_cast<std::size_t>(strText.GetLength()));
    for (const char16_t ch : strText.View())
    {
        const CEscape* pEscape = nullptr;
        for (const CEscape& escape : kEscapes)
        {
            if (escape.chPlain == ch)
                pEscape = &escape;
        }
        if (pEscape != nullptr)
            strOut += pEscape->strEscaped;
        else
            strOut += ch;
    }
    return CString(std::move(strOut));
}

CString CStatusMessage::Unescape(const CString& strText)
{
    const std::u16string_view text = strText.View();
    std::u16string strOut;
    strOut.reserve(text.size());
    // One pass that never rereads its own output: "&amp;lt;" becomes "&lt;" and not "<", as it
    // would if the escapes were replaced one after another over the whole string.
    for (std::size_t nPos = 0; nPos < text.size();)
    {
        const CEscape* pEscape = nullptr;
        for (const CEscape& escape : kEscapes)
        {
            // No escaped form begins another, so at most one entry matches and the table's order
            // does not matter.
            if (text.substr(nPos).starts_with(escape.strEscaped))
                pEscape = &escape;
        }
        if (pEscape != nullptr)
        {
            strOut += pEscape->chPlain;
            nPos += pEscape->strEscaped.size();
        }
        else
            strOut += text[nPos++];
    }
    return CString(std::move(strOut));
}
