/*
 * Keeps typed settings in a text file of "[section]" headers and "name=kind:data" lines. Nothing
 * is cached: a read parses the whole file and searches the result with Find. A write goes through
 * WriteValues, which parses the file under the lock, merges the new values with Apply and writes
 * everything back, so the values of one call land together. ReadContent builds its result with the
 * same Apply, so a file and an update follow the same rules for repeated names.
 */
#include "CSettingsStore.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "CEscapedText.h"
#include "CFileLock.h"
#include "CFolder.h"
#include "CNumberText.h"
#include "CPlatformException.h"
#include "CStdioFile.h"

namespace
{
// ReadContent compares the first 6 and 3 characters of the data with these two prefixes, so
// changing one means changing its length there too.
constexpr char16_t kDwordPrefix[] = u"dword:";
constexpr char16_t kStringPrefix[] = u"sz:";
constexpr int kFileMode = 0600;

bool SameName(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}
} // namespace

CSettingsStore::CValue CSettingsStore::CValue::Int(const CString& strSection, const CString& strName, int nValue)
{
    // A negative number is kept as its unsigned 32-bit pattern: -1 is written as 4294967295, and
    // GetProfileInt casts it back to -1.
    CValue value{strSection, strName, Kind::Dword, static_cast<DWORD>(nValue), CString()};
    return value;
}

CSettingsStore::CValue CSettingsStore::CValue::String(const CString& strSection, const CString& strName,
                                                      const CString& strValue)
{
    CValue value{strSection, strName, Kind::String, 0, strValue};
    return value;
}

CSettingsStore::CSettingsStore(const CString& strMaker, const CString& strApplication)
    : m_strFilePath(MakeFilePath(strMaker, strApplication))
{
}

CSettingsStore::CSettingsStore(const CString& strFilePath) : m_strFilePath(strFilePath)
{
}

CString CSettingsStore::MakeFilePath(const CString& strMaker, const CString& strApplication)
{
    CString strBase;
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    const char* pszHome = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is ignored, as every XDG-aware program ignores it.
    if (pszConfig != nullptr && pszConfig[0] == '/')
        strBase = CString(pszConfig);
    else if (pszHome != nullptr && pszHome[0] == '/')
        strBase = CString(pszHome) + u"/.config";
    else
        return CString();
    // Both names go into the path as they are, so a "/" in either would add a folder level.
    return strBase + u"/" + strMaker + u"/" + strApplication + u".conf";
}

int CSettingsStore::GetProfileInt(const CString& strSection, const CString& strName, int nDefault) const
{
    const CContent content = ReadContent();
    // The result points into content, so that local copy has to live as long as the pointer is
    // used.
    const CValue* pValue = Find(content, strSection, strName);
    if (pValue == nullptr || pValue->nKind != Kind::Dword)
        return nDefault;
    return static_cast<int>(pValue->dwValue);
}

CString CSettingsStore::GetProfileString(const CString& strSection, const CString& strName,
                                         const CString& strDefault) const
{
    const CContent content = ReadContent();
    const CValue* pValue = Find(content, strSection, strName);
    if (pValue == nullptr || pValue->nKind != Kind::String)
        return strDefault;
    return pValue->strValue;
}

BOOL CSettingsStore::HasValue(const CString& strSection, const CString& strName, Kind nKind) const
{
    const CContent content = ReadContent();
    const CValue* pValue = Find(content, strSection, strName);
    return pValue != nullptr && pValue->nKind == nKind;
}

void CSettingsStore::WriteProfileInt(const CString& strSection, const CString& strName, int nValue)
{
    WriteValues({CValue::Int(strSection, strName, nValue)});
}

void CSettingsStore::WriteProfileString(const CString& strSection, const CString& strName, const CString& strValue)
{
    WriteValues({CValue::String(strSection, strName, strValue)});
}

void CSettingsStore::WriteValues(const std::vector<CValue>& values)
{
    if (m_strFilePath.IsEmpty())
        throw CPlatformException(ENOENT, u"No folder for the settings: neither XDG_CONFIG_HOME nor HOME is set");
    const CString strFolder = CFolder::GetParent(m_strFilePath);
    if (!CFolder::CreateWithParents(strFolder))
        throw CPlatformException::FromErrno(u"Cannot create the settings folder " + strFolder);
    // The folder must exist by now, since the lock file is made in it. The lock has a file of its
    // own because the settings file is replaced by a rename, which would leave a lock held on the
    // old file. It covers both the read and the write below.
    const CFileLock lock(m_strFilePath + u".lock", u"settings");
    // Read before the lock was taken, the content could be out of date, and writing it back would
    // undo another program's change.
    CContent content = ReadContent();
    for (const CValue& value : values)
        Apply(content, value);
    WriteContent(content);
}

CSettingsStore::CContent CSettingsStore::ReadContent() const
{
    CContent content;
    if (m_strFilePath.IsEmpty() || ::access(m_strFilePath.ToUtf8().c_str(), R_OK) != 0)
        return content;
    try
    {
        CStdioFile file;
        file.Open(m_strFilePath, CStdioFile::modeRead);
        CString strLine;
        while (file.ReadString(strLine))
        {
            if (strLine.Left(1) == u"[" && strLine.Right(1) == u"]")
            {
                content.push_back({CEscapedText::Unescape(strLine.Mid(1, strLine.GetLength() - 2)), {}});
                continue;
            }
            const int nEquals = strLine.Find(u'=');
            // A line without "=", with nothing before it, or ahead of the first section is
            // skipped. WriteContent writes out just what was parsed, so the next write drops such
            // a line from the file.
            if (nEquals <= 0 || content.empty())
                continue;
            const CString strName = CEscapedText::Unescape(strLine.Left(nEquals));
            const CString strData = strLine.Mid(nEquals + 1);
            const CString strSection = content.back().strName;
            if (strData.Left(6) == kDwordPrefix)
            {
                const CString strNumber = strData.Mid(6);
                std::size_t nEnd = 0;
                const std::int64_t nValue = CNumberText::ToInt64(strNumber.View(), &nEnd);
                // The number must use up the whole text and fit 32 bits: "dword:12" is taken,
                // while "dword:12x", "dword:-1" and "dword:4294967296" are left out and read as
                // missing.
                if (!strNumber.IsEmpty() && nEnd == static_cast<std::size_t>(strNumber.GetLength()) && nValue >= 0
                    && nValue <= 0xFFFFFFFFLL)
                    Apply(content, CValue::Int(strSection, strName, static_cast<int>(static_cast<DWORD>(nValue))));
            }
            else if (strData.Left(3) == kStringPrefix)
                Apply(content, CValue::String(strSection, strName, CEscapedText::Unescape(strData.Mid(3))));
        }
        file.Close();
    }
    catch (const CPlatformException&)
    {
        // An unreadable file reads as an empty one: every value gets its default.
    }
    return content;
}

void CSettingsStore::WriteContent(const CContent& content) const
{
    CStdioFile file;
    file.Open(m_strFilePath, CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
              CStdioFile::Encoding::Utf8, kFileMode);
    for (const CSection& section : content)
    {
        file.WriteString(u"[" + CEscapedText::Escape(section.strName) + u"]\n");
        for (const CValue& value : section.values)
        {
            CString strLine = CEscapedText::Escape(value.strName) + u"=";
            if (value.nKind == Kind::Dword)
                strLine.AppendFormat(u"%s%u\n", kDwordPrefix, value.dwValue);
            else
                strLine += kStringPrefix + CEscapedText::Escape(value.strValue) + u"\n";
            file.WriteString(strLine);
        }
    }
    file.Close();
}

const CSettingsStore::CValue* CSettingsStore::Find(const CContent& content, const CString& strSection,
                                                   const CString& strName)
{
    for (const CSection& section : content)
    {
        // A section without the wanted name does not end the search: a later section with the same
        // title is looked through as well.
        if (!SameName(section.strName, strSection))
            continue;
        for (const CValue& value : section.values)
        {
            if (SameName(value.strName, strName))
                return &value;
        }
    }
    return nullptr;
}

void CSettingsStore::Apply(CContent& content, const CValue& value)
{
    CSection* pSection = nullptr;
    for (CSection& section : content)
    {
        // The loop runs on to the last match. While a file is being read, that is the section just
        // opened, so its values land there.
        if (SameName(section.strName, value.strSection))
            pSection = &section;
    }
    if (pSection == nullptr)
    {
        content.push_back({value.strSection, {}});
        pSection = &content.back();
    }
    for (CValue& stored : pSection->values)
    {
        if (SameName(stored.strName, value.strName))
        {
            // The assignment overwrites the name too, so the stored spelling is saved and put
            // back: writing "PORT" over "Port" changes the value and keeps "Port". A name repeated
            // in a section thus keeps its first place and spelling but takes its last value.
            const CString strStoredName = stored.strName;
            stored = value;
            stored.strName = strStoredName;
            return;
        }
    }
    pSection->values.push_back(value);
}
