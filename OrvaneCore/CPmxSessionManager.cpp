#include "CPmxSessionManager.h"

#include <iostream>

#include "process/CCommandLineSwitch.h"
#include "COleDateTime.h"
#include "CPlatformException.h"
#include "CPmxSessionManagerException.h"
#include "CPmxSessionSection.h"
#include "CPmxStdioFile.h"
#include "CShortName.h"
#include "CStdioFile.h"
#include "IPmxConfirmPort.h"
#include "OrvaneMessages.h"

namespace
{
constexpr const char16_t* kRootName = u"Session";
constexpr const char16_t* kIndexFileName = u"Sessions.txt";
constexpr const char16_t* kExtension = u".sav";
// Scrambling only hides secrets from a glance, so the files themselves stay private.
constexpr int kFileMode = 0600;

// Characters no file name may hold here ("/", NUL), those that trouble other systems, and
// control characters; the session's own name keeps them.
CString ToFileNameBase(const CString& strName)
{
    CString strBase(strName);
    for (int nIndex = 0; nIndex < strBase.GetLength(); ++nIndex)
    {
        const char16_t ch = strBase[nIndex];
        if (ch < 0x20 || ch == 0x7F || CString(u"/\\:*?\"<>|").Find(ch) >= 0)
            strBase.SetAt(nIndex, u'_');
    }
    return strBase;
}

// Only the file name and the reason: a session's content (passwords) never reaches a log.
void ReportSkippedFile(const CString& strFileName, const std::exception& error)
{
    std::cerr << "Orvane: skipped session file " << strFileName.ToUtf8() << ": " << error.what() << '\n';
}

CString MakeNewSessionName()
{
    CString strTime = COleDateTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
    strTime.Replace(u':', u'.');
    strTime.Replace(u'/', u'.');
    CString strName;
    strName.Format(u"New session [%s]", strTime);
    return strName;
}
} // namespace

CPmxSessionManager::CPmxSessionManager()
    : m_pRoot(std::make_unique<CPmxSessionSection>(kRootName, nullptr)), m_pCurrent(m_pRoot.get())
{
    WriteRootValues(MakeNewSessionName());
}

CPmxSessionManager::~CPmxSessionManager() = default;

// --- CZxSerializer

CStringList& CPmxSessionManager::GetSectionNames()
{
    return m_pCurrent->GetSectionNames();
}

CStringList& CPmxSessionManager::GetValueNames()
{
    return m_pCurrent->GetValueNames();
}

BOOL CPmxSessionManager::HasSection(const CString& strName)
{
    return m_pCurrent->HasSection(strName);
}

BOOL CPmxSessionManager::HasValue(const CString& strName)
{
    return m_pCurrent->HasValue(strName);
}

void CPmxSessionManager::EnterSection(const CString& strName, BOOL bCreate)
{
    if (!bCreate)
    {
        m_pCurrent = m_pCurrent->FindSection(strName);
        return;
    }
    if (m_pCurrent->HasSection(strName))
        m_pCurrent->DeleteSection(strName);
    m_pCurrent = m_pCurrent->AddSection(strName);
}

void CPmxSessionManager::LeaveSection()
{
    if (m_pCurrent->GetParent() == nullptr)
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_LEAVE_ROOT);
    m_pCurrent = m_pCurrent->GetParent();
}

void CPmxSessionManager::DeleteSection(const CString& strName)
{
    m_pCurrent->DeleteSection(strName);
}

void CPmxSessionManager::DeleteValue(const CString& strName)
{
    m_pCurrent->DeleteValue(strName);
}

int CPmxSessionManager::ReadInt(const CString& strName, int nDefault)
{
    return m_pCurrent->ReadInt(strName, nDefault);
}

CString CPmxSessionManager::ReadString(const CString& strName, const CString& strDefault, BOOL bScrambled)
{
    return m_pCurrent->ReadString(strName, strDefault, bScrambled);
}

void CPmxSessionManager::WriteInt(const CString& strName, int nValue)
{
    m_pCurrent->WriteInt(strName, nValue);
}

void CPmxSessionManager::WriteString(const CString& strName, const CString& strValue, BOOL bScrambled)
{
    m_pCurrent->WriteString(strName, strValue, bScrambled);
}

// --- sessions

void CPmxSessionManager::SetVersion(int nVersionHi, int nVersionLo)
{
    m_nVersionHi = nVersionHi;
    m_nVersionLo = nVersionLo;
    m_pRoot->WriteInt(u"VersionHi", nVersionHi);
    m_pRoot->WriteInt(u"VersionLo", nVersionLo);
}

void CPmxSessionManager::SetDirectory(const CString& strFolder)
{
    m_folder.SetPath(strFolder);
    m_folder.Create();
    RefreshSessionList();
}

void CPmxSessionManager::RefreshSessionList()
{
    m_folder.RemoveAbandonedTemporaries([](const CString& strTarget) {
        return CPmxSessionFolder::HasExtension(strTarget, kExtension) || strTarget == kIndexFileName;
    });
    m_sessions.RemoveAll();
    for (const CString& strFileName : m_folder.ListFiles(kExtension))
    {
        try
        {
            m_sessions.AddTail(ReadSessionInfo(strFileName));
        }
        catch (const CPmxSessionManagerException& error)
        {
            ReportSkippedFile(strFileName, error);
        }
        catch (const CPlatformException& error)
        {
            ReportSkippedFile(strFileName, error);
        }
    }
    WriteIndex();
}

CStringList* CPmxSessionManager::GetSessionNames()
{
    RefreshSessionList();
    m_sessionNames.RemoveAll();
    for (POSITION position = m_sessions.GetHeadPosition(); position != nullptr;)
        m_sessionNames.AddTail(m_sessions.GetNext(position).strName);
    return &m_sessionNames;
}

CString CPmxSessionManager::GetSessionFileName(const CString& strName) const
{
    const CString strTrimmed = TrimName(strName);
    CString strFileName;
    for (const CPmxSessionInfo& info : m_sessions)
    {
        if (info.strName == strTrimmed)
            strFileName = info.strFileName;
    }
    return strFileName;
}

CString CPmxSessionManager::GetSessionName() const
{
    return m_pRoot->ReadString(u"Name", CString(), FALSE);
}

CString CPmxSessionManager::TrimName(const CString& strName)
{
    CString strTrimmed(strName);
    return strTrimmed.Trim();
}

void CPmxSessionManager::LoadSession(const CString& strName)
{
    LoadSessionFile(strName, &CPmxSessionSection::Read);
}

void CPmxSessionManager::LoadSessionWithoutStructure(const CString& strName)
{
    LoadSessionFile(strName, &CPmxSessionSection::ReadWithoutStructure);
}

BOOL CPmxSessionManager::SaveSession(const CString& strName, BOOL bConfirm)
{
    CString strSessionName = TrimName(strName);
    if (strSessionName.IsEmpty())
        strSessionName = TrimName(GetSessionName());
    if (strSessionName.IsEmpty())
        strSessionName = u"Noname";
    RequireRunnableName(strSessionName);
    CString strFileName = GetSessionFileName(strSessionName);
    if (strFileName.IsEmpty())
        strFileName = MakeNewFileName(strSessionName);
    else if (strFileName != m_strCurrentFileName && bConfirm &&
             !Confirm(OrvaneMessages::IDS_SESSION_CONFIRM_OVERWRITE, strSessionName))
        return FALSE;
    WriteRootValues(strSessionName);
    WriteSessionFile(strFileName);
    m_strCurrentFileName = strFileName;
    RefreshSessionList();
    return TRUE;
}

BOOL CPmxSessionManager::DeleteSession(const CString& strName, BOOL bConfirm)
{
    const CString strFileName = RequireFileName(strName);
    if (bConfirm && !Confirm(OrvaneMessages::IDS_SESSION_CONFIRM_DELETE, strName))
        return FALSE;
    m_folder.Remove(strFileName);
    RefreshSessionList();
    return TRUE;
}

void CPmxSessionManager::ClearSections()
{
    m_pRoot->DeleteAllSections();
    m_pCurrent = m_pRoot.get();
}

// --- helpers

// The file is read into a tree of its own, so a damaged or cut file leaves the session in
// memory as it was.
void CPmxSessionManager::LoadSessionFile(const CString& strName, ReadFunction pRead)
{
    RequireRunnableName(strName);
    const CString strFileName = RequireFileName(strName);
    CPmxStdioFile file;
    OpenSessionFile(file, strFileName);
    auto pRoot = std::make_unique<CPmxSessionSection>(kRootName, nullptr);
    (pRoot.get()->*pRead)(file);
    file.Close();
    m_pRoot = std::move(pRoot);
    m_pCurrent = m_pRoot.get();
    m_strCurrentFileName = strFileName;
    // The session takes the name it is listed and was found by: a file saved under a name with
    // blanks at its ends is saved again under the trimmed name.
    m_pRoot->WriteString(u"Name", TrimName(strName), FALSE);
}

// A session is run by its name on the console runner's command line, where a double quote
// would end the name early.
void CPmxSessionManager::RequireRunnableName(const CString& strName)
{
    if (!CCommandLineSwitch::CanCarry(strName))
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_NAME_QUOTE, strName);
}

CString CPmxSessionManager::RequireFileName(const CString& strName) const
{
    const CString strFileName = GetSessionFileName(strName);
    if (strFileName.IsEmpty())
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_UNKNOWN_NAME, strName);
    return strFileName;
}

void CPmxSessionManager::OpenSessionFile(CPmxStdioFile& file, const CString& strFileName) const
{
    file.Open(m_folder.MakePath(strFileName), CStdioFile::modeRead, CStdioFile::Encoding::Utf16LE);
    CPmxSessionSection::SkipToRoot(file);
}

void CPmxSessionManager::WriteSessionFile(const CString& strFileName) const
{
    CPmxStdioFile file;
    file.Open(m_folder.MakePath(strFileName), CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
              CStdioFile::Encoding::Utf16LE, kFileMode);
    m_pRoot->Write(file);
    file.Close();
}

CPmxSessionInfo CPmxSessionManager::ReadSessionInfo(const CString& strFileName) const
{
    CPmxStdioFile file;
    OpenSessionFile(file, strFileName);
    CPmxSessionSection root(kRootName, nullptr);
    root.ReadHeader(file);
    CPmxSessionInfo info;
    info.strName = TrimName(root.ReadString(u"Name", u"Unnamed", FALSE));
    info.strFileName = strFileName;
    info.nVersionLo = root.ReadInt(u"VersionLo", 0);
    info.nVersionHi = root.ReadInt(u"VersionHi", 0);
    return info;
}

void CPmxSessionManager::WriteIndex() const
{
    CPmxStdioFile file;
    file.Open(m_folder.MakePath(kIndexFileName), CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
              CStdioFile::Encoding::Utf8, kFileMode);
    for (POSITION position = m_sessions.GetHeadPosition(); position != nullptr;)
        file.WriteLine(m_sessions.GetNext(position).strName);
    file.Close();
}

// Another session may already hold "name.sav": the first free "name (2).sav", "name (3).sav"...
CString CPmxSessionManager::MakeNewFileName(const CString& strName) const
{
    const CString strBase = ToFileNameBase(strName);
    const std::size_t nMaxBytes = m_folder.GetMaxFileNameBytes() - CStdioFile::nTemporarySuffixBytes;
    CString strFileName = FitFileName(strBase, kExtension, strName, nMaxBytes);
    for (int nNumber = 2; m_folder.Exists(strFileName); ++nNumber)
    {
        CString strSuffix;
        strSuffix.Format(u" (%d)%s", nNumber, kExtension);
        strFileName = FitFileName(strBase, strSuffix, strName, nMaxBytes);
    }
    return strFileName;
}

// The file name is the session's name as long as the file system takes it, with room for the
// temporary file of a save. A longer one keeps the name's start and adds a short hash of the
// whole name, so that long names sharing their start still get files of their own; the listing
// shows the name from the file's contents.
CString CPmxSessionManager::FitFileName(const CString& strBase, const CString& strSuffix, const CString& strName,
                                        std::size_t nMaxBytes)
{
    const CString strFileName = strBase + strSuffix;
    if (strFileName.ToUtf8().size() <= nMaxBytes)
        return strFileName;
    const CString strTail = u"~" + CShortName::Hash(strName) + strSuffix;
    const std::size_t nTailBytes = strTail.ToUtf8().size();
    // A cut never splits a surrogate pair, so the file name stays valid UTF-8.
    return strBase.Left(CShortName::CountUnitsThatFit(strBase, nMaxBytes > nTailBytes ? nMaxBytes - nTailBytes : 0,
                                                      CShortName::Measure::Utf8Bytes)) +
           strTail;
}

BOOL CPmxSessionManager::Confirm(int nTextId, const CString& strName) const
{
    if (m_pConfirmPort == nullptr)
        return FALSE;
    CString strText;
    strText.Format(OrvaneMessages::LoadString(nTextId), strName);
    return m_pConfirmPort->AskYesNo(strText, OrvaneMessages::GetCaption());
}

void CPmxSessionManager::WriteRootValues(const CString& strName)
{
    m_pRoot->WriteString(u"Name", strName, FALSE);
    SetVersion(m_nVersionHi, m_nVersionLo);
}
