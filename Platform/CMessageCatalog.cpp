/*
 * Loads a language's message file over the compiled-in texts and answers lookups by number. Load
 * has ReadCatalog fill a private map line by line; for each, ParseLine reads the number, undoes
 * the escapes and compares the format arguments with the built-in text's. The map replaces the
 * loaded texts only when the whole file passed, so readers see either the old set or the new one.
 * m_lock guards the loaded texts and the error; the built-in texts do not change after
 * construction, so CheckArguments reads them without it.
 */
#include "CMessageCatalog.h"

#include <climits>
#include <cstdint>
#include <mutex>

#include "CNumberText.h"
#include "CPlatformException.h"
#include "CStdioFile.h"
#include "CStringFormatter.h"

CMessageCatalog::CMessageCatalog(const CString& strName, std::span<const Entry> defaultTexts)
    : m_strName(strName)
{
    for (const Entry& entry : defaultTexts)
        m_defaultTexts[entry.nId] = CString(entry.pszText);
}

BOOL CMessageCatalog::Load(const CString& strLanguageFolder)
{
    // The file is read before the lock is taken, so lookups do not wait for it. An empty folder
    // leaves this map empty, and the swap then drops the texts loaded earlier.
    TextMap loadedTexts;
    const CString strError =
        strLanguageFolder.IsEmpty() ? CString() : ReadCatalog(strLanguageFolder + u"/" + m_strName + u".txt", loadedTexts);
    std::unique_lock lock(m_lock);
    m_strLoadError = strError;
    if (!strError.IsEmpty())
        return FALSE;
    // The old texts move into the local map, which is freed only after the lock, declared later,
    // is released.
    m_loadedTexts.swap(loadedTexts);
    return TRUE;
}

CString CMessageCatalog::GetLoadError() const
{
    std::shared_lock lock(m_lock);
    return m_strLoadError;
}

CString CMessageCatalog::LoadString(int nId) const
{
    std::shared_lock lock(m_lock);
    // Loaded texts come first so that they override; an id the file lacks falls back to the
    // built-in text.
    for (const TextMap* pTexts : {&m_loadedTexts, &m_defaultTexts})
    {
        const auto found = pTexts->find(nId);
        if (found != pTexts->end())
            return found->second;
    }
    return CString();
}

CString CMessageCatalog::ReadCatalog(const CString& strPath, TextMap& rTexts) const
{
    try
    {
        CStdioFile file;
        file.Open(strPath, CStdioFile::modeRead, CStdioFile::Encoding::Utf8);
        CString strLine;
        for (int nLine = 1; file.ReadString(strLine); ++nLine)
        {
            const CString strProblem = ParseLine(strLine, rTexts);
            if (!strProblem.IsEmpty())
            {
                CString strError;
                strError.Format(u"%s:%d: %s", strPath, nLine, strProblem);
                return strError;
            }
        }
    }
    catch (const CPlatformException& error)
    {
        // The caller reports the catalogue as not loadable, as a missing resource library was.
        return CString(error.what());
    }
    return CString();
}

CString CMessageCatalog::ParseLine(const CString& strLine, TextMap& rTexts) const
{
    CString strTrimmed(strLine);
    // The blank test comes first so that strLine[0] exists. Only a '#' in the first column marks a
    // skipped line.
    if (strTrimmed.Trim().IsEmpty() || strLine[0] == u'#')
        return CString();
    const int nTab = strLine.Find(u'\t');
    int nId = 0;
    CString strText;
    if (nTab < 0 || !ParseId(strLine.View().substr(0, nTab), nId))
        return u"not a message number and a TAB";
    if (!Unescape(strLine.View().substr(nTab + 1), strText))
        return u"an unknown escape";
    const CString strProblem = CheckArguments(nId, strText);
    if (!strProblem.IsEmpty())
        return strProblem;
    // A number given twice keeps its last text.
    rTexts[nId] = std::move(strText);
    return CString();
}

// Callers format a text with the arguments of the compiled-in one: a text asking for others
// would read memory it was not given.
CString CMessageCatalog::CheckArguments(int nId, const CString& strText) const
{
    const auto found = m_defaultTexts.find(nId);
    try
    {
        // An id without a built-in text expects an empty description.
        const std::u16string strExpected =
            found == m_defaultTexts.end() ? std::u16string() : CStringFormatter::DescribeArguments(found->second.View());
        if (CStringFormatter::DescribeArguments(strText.View()) != strExpected)
            return u"the format specifiers differ from the built-in text's";
    }
    catch (const CPlatformException& error)
    {
        return CString(error.what());
    }
    return CString();
}

BOOL CMessageCatalog::ParseId(std::u16string_view text, int& rnId)
{
    if (text.empty())
        return FALSE;
    // ToInt64 would accept blanks, a sign or trailing characters, so digits are checked first.
    for (const char16_t ch : text)
    {
        if (ch < u'0' || ch > u'9')
            return FALSE;
    }
    const std::int64_t nValue = CNumberText::ToInt64(text);
    // An overlong number clamps at INT64_MAX and is still caught here.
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
            // A backslash at the very end has nothing to escape and fails the line.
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
