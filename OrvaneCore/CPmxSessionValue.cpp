#include "CPmxSessionValue.h"

#include <span>
#include <string_view>

namespace
{
// A line cannot hold CR or LF, yet row-filter SQL often spans lines. Only these escapes exist,
// so any text without CR, LF and "&#" is stored byte for byte as before.
struct CEscape
{
    std::u16string_view strPlain;
    std::u16string_view strEscaped;
};

constexpr CEscape kTextEscapes[] = {
    {u"\r", u"&#13;"},
    {u"\n", u"&#10;"},
    {u"&#", u"&#38;#"},
};

// A name also delimits its line: a "<", ">" or "/" in it ("</" ends a section) would move where
// the reader splits the line. Names without these characters are stored as before.
constexpr CEscape kNameEscapes[] = {
    {u"\r", u"&#13;"},
    {u"\n", u"&#10;"},
    {u"&#", u"&#38;#"},
    {u"<", u"&#60;"},
    {u">", u"&#62;"},
    {u"/", u"&#47;"},
};

using CEscapeSide = std::u16string_view CEscape::*;

// Replaces, left to right, every occurrence of one side of an escape by the other side.
CString Translate(const CString& strText, std::span<const CEscape> escapes, CEscapeSide pFrom, CEscapeSide pTo)
{
    const std::u16string_view text = strText.View();
    std::u16string strResult;
    strResult.reserve(text.size());
    std::size_t nPos = 0;
    while (nPos < text.size())
    {
        const CEscape* pMatch = nullptr;
        for (const CEscape& escape : escapes)
        {
            if (text.substr(nPos).starts_with(escape.*pFrom))
            {
                pMatch = &escape;
                break;
            }
        }
        if (pMatch == nullptr)
        {
            strResult += text[nPos++];
            continue;
        }
        strResult += pMatch->*pTo;
        nPos += (pMatch->*pFrom).size();
    }
    return CString(std::move(strResult));
}
} // namespace

CString CPmxSessionValue::FormatLine() const
{
    const CString strName = EncodeName(m_strName);
    return u"<" + strName + u">" + EncodeText(m_strText) + u"</" + strName + u">";
}

CString CPmxSessionValue::DecodeText(const CString& strStored)
{
    return Translate(strStored, kTextEscapes, &CEscape::strEscaped, &CEscape::strPlain);
}

CString CPmxSessionValue::EncodeName(const CString& strName)
{
    return Translate(strName, kNameEscapes, &CEscape::strPlain, &CEscape::strEscaped);
}

CString CPmxSessionValue::DecodeName(const CString& strStored)
{
    return Translate(strStored, kNameEscapes, &CEscape::strEscaped, &CEscape::strPlain);
}

CString CPmxSessionValue::EncodeText(const CString& strText)
{
    return Translate(strText, kTextEscapes, &CEscape::strPlain, &CEscape::strEscaped);
}
