#include "CMessageCatalog.h"

#include <climits>
#include <cstdint>
#include <mutex>

#include "CNumberText.h"
#include "CPlatformException.h"
#include "CStdioFile.h"

CMessageCatalog::CMessageCatalog(const CString& strName, std::span<const Entry> defaultTexts)
    : m_strName(strName)
{
    for (const Entry& entry : defaultTexts)
        m_defaultTexts[entry.nId] = CString(entry.pszText);
}

BOOL CMessageCatalog::Load(const CString& strLanguageFolder)
{
    TextMap loadedTexts;
    if (!strLanguageFolder.IsEmpty() &&
        !ReadCatalog(strLanguageFolder + u"/" + m_strName + u".txt", loadedTexts))
        return FALSE;
    std::unique_lock lock(m_lock);
    m_loadedTexts.swap(loadedTexts);
    return TRUE;
}

CString CMessageCatalog::LoadString(int nId) const
{
    std::shared_lock lock(m_lock);
    for (const TextMap* pTexts : {&m_loadedTexts, &m_defaultTexts})
    {
        const auto found = pTexts->find(nId);
        if (found != pTexts->end())
            return found->second;
    }
    return CString();
}

BOOL CMessageCatalog::ReadCatalog(const CString& strPath, TextMap& rTexts)
{
    try
    {
        CStdioFile file;
        file.Open(strPath, CStdioFile::modeRead, CStdioFile::Encoding::Utf8);
        CString strLine;
        while (file.ReadString(strLine))
        {
            if (!ParseLine(strLine, rTexts))
                return FALSE;
        }
    }
    catch (const CPlatformException&)
    {
        // The caller reports the catalogue as not loadable, as a missing resource library was.
        return FALSE;
    }
    return TRUE;
}

BOOL CMessageCatalog::ParseLine(const CString& strLine, TextMap& rTexts)
{
    CString strTrimmed(strLine);
    if (strTrimmed.Trim().IsEmpty() || strLine[0] == u'#')
        return TRUE;
    const int nTab = strLine.Find(u'\t');
    int nId = 0;
    CString strText;
    if (nTab < 0 || !ParseId(strLine.View().substr(0, nTab), nId) ||
        !Unescape(strLine.View().substr(nTab + 1), strText))
        return FALSE;
    rTexts[nId] = std::move(strText);
    return TRUE;
}

BOOL CMessageCatalog::ParseId(std::u16string_view text, int& rnId)
{
    if (text.empty())
        return FALSE;
    for (const char16_t ch : text)
    {
        if (ch < u'0' || ch > u'9')
            return FALSE;
    }
    const std::int64_t nValue = CNumberText::ToInt64(text);
    if (nValue > INT_MAX)
        return FALSE;
    rnId = static_cast<int>(nValue);
    return TRUE;
}

BOOL CMessageCatalog::Unescape(std::u16string_view text, CString& rText)
{
    rText.Empty();
    for (std::size_t nIndex = 0; nIndex < text.size(); ++nIndex)
    {
        char16_t ch = text[nIndex];
        if (ch == u'\\')
        {
            if (++nIndex == text.size())
                return FALSE;
            switch (text[nIndex])
            {
            case u'n': ch = u'\n'; break;
            case u't': ch = u'\t'; break;
            case u'\\': ch = u'\\'; break;
            default: return FALSE;
            }
        }
        rText += ch;
    }
    return TRUE;
}
