#include "CPmxSessionValue.h"

#include <string_view>

namespace
{
// A line cannot hold CR or LF, yet row-filter SQL often spans lines. Only these three escapes
// exist, so any text without CR, LF and "&#" is stored byte for byte as before.
struct CEscape
{
    std::u16string_view strPlain;
    std::u16string_view strEscaped;
};

constexpr CEscape kEscapes[] = {
    {u"\r", u"&#13;"},
    {u"\n", u"&#10;"},
    {u"&#", u"&#38;#"},
};

// Replaces, left to right, every occurrence of one side of an escape by the other side.
CString Translate(const CString& strText, std::u16string_view CEscape::*pFrom, std::u16string_view CEscape::*pTo)
{
    const std::u16string_view text = strText.View();
    std::u16string strResult;
    strResult.reserve(text.size());
    std::size_t nPos = 0;
    while (nPos < text.size())
    {
        const CEscape* pMatch = nullptr;
        for (const CEscape& escape : kEscapes)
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
    return u"<" + m_strName + u">" + EncodeText(m_strText) + u"</" + m_strName + u">";
}

CString CPmxSessionValue::DecodeText(const CString& strStored)
{
    return Translate(strStored, &CEscape::strEscaped, &CEscape::strPlain);
}

CString CPmxSessionValue::EncodeText(const CString& strText)
{
    return Translate(strText, &CEscape::strPlain, &CEscape::strEscaped);
}
