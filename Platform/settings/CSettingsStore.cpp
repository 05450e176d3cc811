#include "CSettingsStore.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "CFolder.h"
#include "CNumberText.h"
#include "CPlatformException.h"
#include "CStdioFile.h"

namespace
{
constexpr char16_t kDwordPrefix[] = u"dword:";
constexpr char16_t kStringPrefix[] = u"sz:";
constexpr int kFileMode = 0600;

// Line breaks, the structure characters and the escape itself are written as \xHH, so any
// text, even one holding "=" or a line break, reads back as it was.
bool NeedsEscape(char16_t ch)
{
    return ch < 0x20 || ch == u'\\' || ch == u'=' || ch == u'[' || ch == u']' || ch == 0x7F;
}

CString Escape(const CString& strText)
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

CString Unescape(const CString& strText)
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

bool SameName(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}

// Holds the store's lock file locked for one update.
class CFileLock
{
public:
    explicit CFileLock(const CString& strPath)
    {
        const std::string strNative = strPath.ToUtf8();
        m_hFile = ::open(strNative.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
        if (m_hFile < 0)
            throw CPlatformException::FromErrno(u"Cannot open the settings lock " + strPath);
        while (::flock(m_hFile, LOCK_EX) != 0)
        {
            if (errno != EINTR)
            {
                const CPlatformException error = CPlatformException::FromErrno(u"Cannot lock the settings " + strPath);
                ::close(m_hFile);
                throw error;
            }
        }
    }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    ~CFileLock() { ::close(m_hFile); }

private:
    int m_hFile = -1;
};
} // namespace

CSettingsStore::CValue CSettingsStore::CValue::Int(const CString& strSection, const CString& strName, int nValue)
{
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
    return strBase + u"/" + strMaker + u"/" + strApplication + u".conf";
}

int CSettingsStore::GetProfileInt(const CString& strSection, const CString& strName, int nDefault) const
{
    const CContent content = ReadContent();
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
    const CFileLock lock(m_strFilePath + u".lock");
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
                content.push_back({Unescape(strLine.Mid(1, strLine.GetLength() - 2)), {}});
                continue;
            }
            const int nEquals = strLine.Find(u'=');
            if (nEquals <= 0 || content.empty())
                continue;
            const CString strName = Unescape(strLine.Left(nEquals));
            const CString strData = strLine.Mid(nEquals + 1);
            const CString strSection = content.back().strName;
            if (strData.Left(6) == kDwordPrefix)
            {
                const CString strNumber = strData.Mid(6);
                std::size_t nEnd = 0;
                const std::int64_t nValue = CNumberText::ToInt64(strNumber.View(), &nEnd);
                if (!strNumber.IsEmpty() && nEnd == static_cast<std::size_t>(strNumber.GetLength()) && nValue >= 0
                    && nValue <= 0xFFFFFFFFLL)
                    Apply(content, CValue::Int(strSection, strName, static_cast<int>(static_cast<DWORD>(nValue))));
            }
            else if (strData.Left(3) == kStringPrefix)
                Apply(content, CValue::String(strSection, strName, Unescape(strData.Mid(3))));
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
        file.WriteString(u"[" + Escape(section.strName) + u"]\n");
        for (const CValue& value : section.values)
        {
            CString strLine = Escape(value.strName) + u"=";
            if (value.nKind == Kind::Dword)
                strLine.AppendFormat(u"%s%u\n", kDwordPrefix, value.dwValue);
            else
                strLine += kStringPrefix + Escape(value.strValue) + u"\n";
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
            const CString strStoredName = stored.strName;
            stored = value;
            stored.strName = strStoredName;
            return;
        }
    }
    pSection->values.push_back(value);
}
