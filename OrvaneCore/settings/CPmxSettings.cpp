/*
 * Reads and writes the program settings through the store, and moves the working session between
 * its objects and the session manager's section tree. The constructor finds the folders and starts
 * an empty session; Load then fills the settings and gives the manager its folder, so it comes
 * before the session operations. Loading turns sections into connection and structure objects, and
 * saving turns them back. After either, a text snapshot of those same sections is kept, against
 * which later changes are detected.
 */
#include "CPmxSettings.h"

#include <climits>
#include <string_view>
#include <unistd.h>

#include "COleDateTime.h"
#include "settings/CFolder.h"
#include "CPmxSessionManagerException.h"
#include "CPmxSessionSnapshot.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
constexpr char16_t kCommon[] = u"Common";
constexpr char16_t kLogger[] = u"Logger";
constexpr char16_t kSessionManager[] = u"SessionManager";
constexpr char16_t kLanguage[] = u"Language";
constexpr char16_t kSkins[] = u"Velourex";
constexpr char16_t kDiff[] = u"Diff";
constexpr char16_t kTypeMapping[] = u"TypeMappingSettings";
constexpr char16_t kDirectory[] = u"Directory";
constexpr char16_t kOdbc[] = u"ODBC";
// Keeps its trailing slash: SetWorkingFolder appends this text and GetWorkingFolder cuts exactly
// as many characters off again.
constexpr char16_t kLogFolderName[] = u"LOG/";

// These names are part of the session file format: WriteSession and ReadConnection or ReadSession
// must agree on them, or a saved part is not found again.
constexpr char16_t kSectionSource[] = u"ConnectionSource";
constexpr char16_t kSectionDestination[] = u"ConnectionDestination";
constexpr char16_t kSectionStructure[] = u"Structure";

// Returns the manager to its root whichever way a session operation ends.
class CRootGuard
{
public:
    explicit CRootGuard(CPmxSessionManager& manager) : m_manager(manager) {}
    CRootGuard(const CRootGuard&) = delete;
    CRootGuard& operator=(const CRootGuard&) = delete;
    ~CRootGuard() { m_manager.ClearSections(); }

private:
    CPmxSessionManager& m_manager;
};

CString WithTrailingSlash(const CString& strFolder)
{
    // An empty folder stays empty, as a slash added to it would name the file system's root.
    // "/opt/x" becomes "/opt/x/", and "/opt/x/" stays as it is.
    return strFolder.IsEmpty() || strFolder.Right(1) == u"/" ? strFolder : strFolder + u"/";
}
} // namespace

CPmxSettings::CPmxSettings() : m_store(kMaker, kApplication)
{
    // The home folder comes first because it stands in for the data folder when the user has none.
    // The log, sessions and difference folders stay empty until Load.
    SetHomeFolder(FindProgramFolder());
    const CString strData = FindDataFolder();
    SetDataFolder(strData.IsEmpty() ? m_strHomeFolder : strData);
    NewSession();
}

// Defined here, where the connection and structure classes are complete: the header only declares
// them, and unique_ptr needs the full type to delete its object.
CPmxSettings::~CPmxSettings() = default;

CString CPmxSettings::FindProgramFolder()
{
    char szPath[PATH_MAX + 1] = {};
    // readlink writes no terminating NUL, so the text is built from the returned length. It
    // returns -1 on failure, which leaves the folder empty.
    const ssize_t nLength = ::readlink("/proc/self/exe", szPath, PATH_MAX);
    if (nLength <= 0)
        return CString();
    const CString strPath = CString::FromUtf8(std::string_view(szPath, static_cast<std::size_t>(nLength)));
    // Keeps everything up to the last slash: in "/opt/x/app" that is at index 6, so Left(7) gives
    // "/opt/x/". Without a slash, -1 + 1 gives an empty folder.
    return strPath.Left(strPath.ReverseFind(u'/') + 1);
}

CString CPmxSettings::FindDataFolder()
{
    const CString strDataHome = CFolder::GetDataHome();
    // An empty data home is passed on as it is; appending to it would give the relative path
    // "Orvane/" and hide from the constructor that there is none.
    return strDataHome.IsEmpty() ? strDataHome : strDataHome + kProgramCode + u"/";
}

void CPmxSettings::SetDataFolder(const CString& strFolder)
{
    m_strDataFolder = WithTrailingSlash(strFolder);
}

void CPmxSettings::SetHomeFolder(const CString& strFolder)
{
    m_strHomeFolder = WithTrailingSlash(strFolder);
    // Help pages by context number, "help/<context>.html", lie beside the program.
    m_strHelpFilePath = m_strHomeFolder + u"help/";
}

CString CPmxSettings::FormatWithCode(const CString& strFolder, const char16_t* pszFormat)
{
    CString strText;
    // The format must hold exactly one %s, for the program code: "/home/u/" with "%s Diffs/" gives
    // "/home/u/Orvane Diffs/".
    strText.Format(pszFormat, kProgramCode);
    return strFolder + strText;
}

CString CPmxSettings::GetSessionsFolderUnder(const CString& strFolder)
{
    return FormatWithCode(strFolder, u"%s Sessions/");
}

CString CPmxSettings::GetWorkingFolder() const
{
    // Only the end: a "LOG/" inside the path belongs to the folder the user chose.
    const std::u16string_view name = kLogFolderName;
    if (!m_strLogFolder.View().ends_with(name))
        return m_strLogFolder;
    // For "/d/LOG/x/LOG/" this keeps 13 - 4 = 9 characters, "/d/LOG/x/".
    return m_strLogFolder.Left(m_strLogFolder.GetLength() - static_cast<int>(name.size()));
}

void CPmxSettings::SetWorkingFolder(const CString& strFolder)
{
    // No slash is added here, so "/data" without one would give "/dataLOG/". The members are set
    // before the manager moves and keep the new folder even when SetDirectory throws.
    m_strLogFolder = strFolder + kLogFolderName;
    m_strSessionsFolder = GetSessionsFolderUnder(strFolder);
    m_strDiffDirectory = FormatWithCode(strFolder, u"%s Diffs/");
    m_sessionManager.SetDirectory(m_strSessionsFolder);
}

BOOL CPmxSettings::Load()
{
    m_bConfirmExit = m_store.GetProfileInt(kCommon, u"ConfirmExit", 1);
    // The present value serves as default, so a folder set before Load holds when the store names
    // none. The data folder decides only when the result is still empty, which also covers an
    // empty stored text. The sessions folder follows the same rule.
    m_strLogFolder = m_store.GetProfileString(kLogger, kDirectory, m_strLogFolder);
    if (m_strLogFolder.IsEmpty())
        m_strLogFolder = m_strDataFolder + kLogFolderName;
    m_strLogFileName = m_store.GetProfileString(kLogger, u"LogFileName", CString());
    if (m_strLogFileName.IsEmpty())
        m_strLogFileName.Format(u"%s.log", kProgramCode);
    m_strSessionsFolder = m_store.GetProfileString(kSessionManager, kDirectory, m_strSessionsFolder);
    if (m_strSessionsFolder.IsEmpty())
        m_strSessionsFolder = GetSessionsFolderUnder(m_strDataFolder);
    m_strLastSessionName = m_store.GetProfileString(kSessionManager, u"LastSession", CString());
    m_bAutoStore = m_store.GetProfileInt(kSessionManager, u"AutoStore", 1);
    m_bAutoLoad = m_store.GetProfileInt(kSessionManager, u"AutoLoad", 0);
    m_bLogSavedEachCommit = m_store.GetProfileInt(kSessionManager, u"LogSavedEachCommit", 0);
    m_bHideCommandLineWindow = m_store.GetProfileInt(kSessionManager, u"HideCommandLineWindow", 0);
    m_bSkipReadDestStructure = m_store.GetProfileInt(kSessionManager, u"SkipReadDestStructure", 1);
    // Language and skin folders are derived from the home folder, not read back from the values
    // Save writes, so SetHomeFolder has to come before Load to affect them.
    m_strLanguageFolder = m_strHomeFolder + u"Languages/";
    m_strLanguageName = m_store.GetProfileString(kLanguage, u"Language2", CString());
    m_strSkinFolder = m_strHomeFolder + u"Skins/";
    m_strSkinFileName = m_store.GetProfileString(kSkins, u"Skin2", u"Rather Dark.vlx");
    m_strDiffDirectory = m_store.GetProfileString(kDiff, kDirectory, CString());
    if (m_strDiffDirectory.IsEmpty())
        m_strDiffDirectory = FormatWithCode(m_strDataFolder, u"%s Diffs/");
    m_bShowSafeTypes = m_store.GetProfileInt(kTypeMapping, u"ShowSafeTypes", 1);
    m_strOdbcDriverMSSQL = m_store.GetProfileString(kOdbc, u"MSSQLDriver", CString());
    m_strOdbcDriverDB2 = m_store.GetProfileString(kOdbc, u"DB2Driver", CString());
    // Comes last: the sessions folder is settled by now, and if the manager throws, every setting
    // has already been read.
    m_sessionManager.SetDirectory(m_strSessionsFolder);
    return TRUE;
}

void CPmxSettings::Save()
{
    using V = CSettingsStore::CValue;
    // Sections and value names must match those in Load, otherwise a setting falls back to its
    // default at the next start.
    m_store.WriteValues({
        V::Int(kCommon, u"ConfirmExit", m_bConfirmExit),
        V::String(kCommon, u"HomeDir", m_strHomeFolder),
        V::String(kLogger, kDirectory, m_strLogFolder),
        V::String(kLogger, u"LogFileName", m_strLogFileName),
        V::String(kSessionManager, kDirectory, m_strSessionsFolder),
        V::String(kSessionManager, u"LastSession", m_strLastSessionName),
        V::Int(kSessionManager, u"AutoStore", m_bAutoStore),
        V::Int(kSessionManager, u"AutoLoad", m_bAutoLoad),
        V::Int(kSessionManager, u"LogSavedEachCommit", m_bLogSavedEachCommit),
        V::Int(kSessionManager, u"HideCommandLineWindow", m_bHideCommandLineWindow),
        V::Int(kSessionManager, u"SkipReadDestStructure", m_bSkipReadDestStructure),
        V::String(kLanguage, kDirectory, m_strLanguageFolder),
        V::String(kLanguage, u"Language2", m_strLanguageName),
        V::String(kSkins, kDirectory, m_strSkinFolder),
        V::String(kSkins, u"Skin2", m_strSkinFileName),
        V::String(kDiff, kDirectory, m_strDiffDirectory),
        V::Int(kTypeMapping, u"ShowSafeTypes", m_bShowSafeTypes),
        V::String(kOdbc, u"MSSQLDriver", m_strOdbcDriverMSSQL),
        V::String(kOdbc, u"DB2Driver", m_strOdbcDriverDB2),
    });
}

void CPmxSettings::ApplyOdbcDrivers() const
{
    // Load and the setters only keep the names; this call hands them to the engine.
    ZxCoreSetOdbcDrivers(m_strOdbcDriverMSSQL, m_strOdbcDriverDB2);
}

void CPmxSettings::NewSession()
{
    CString strTime = COleDateTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
    // At 14:07:09 the name ends in "14.07.09]".
    strTime.Replace(u':', u'.');
    strTime.Replace(u'/', u'.');
    m_strSessionName.Format(u"New session [%s]", strTime.GetString());
    // An empty snapshot marks a session never saved, for which HasUnsavedChanges answers FALSE.
    m_strSavedSnapshot.Empty();
    m_pSourceConnection.reset();
    m_pDestinationConnection.reset();
    m_pTargetStructure.reset();
    m_pSourceStructure.reset();
    m_pDestinationStructure.reset();
}

void CPmxSettings::LoadSession(const CString& strName)
{
    // ReadSession never sets the source and destination structures, so those of the previous
    // session would otherwise stay beside the new connections.
    NewSession();
    const CRootGuard guard(m_sessionManager);
    try
    {
        m_sessionManager.LoadSession(strName);
        // Taken before the sections are read, so a file that ReadSession rejects still counts as
        // the last session.
        m_strLastSessionName = m_sessionManager.GetSessionName();
        m_strSessionName = m_strLastSessionName;
        ReadSession();
        // Made from the objects, not from the file's text, so a value that an object writes
        // differently from how the file had it does not count as a change.
        m_strSavedSnapshot = TakeSnapshot();
    }
    catch (...)
    {
        // ReadSession may have filled some members before it threw; they are dropped together with
        // the session's name, while the last session's name stays.
        NewSession();
        throw;
    }
}

std::unique_ptr<CZxDatabaseConnectionInfo> CPmxSettings::ReadConnection(CPmxSessionManager& manager,
                                                                        const CString& strSection)
{
    manager.EnterSection(strSection, FALSE);
    manager.EnterSection(kCommon, FALSE);
    const int nDBType = manager.ReadInt(u"DBType", 0);
    // The kind lies in the "Common" subsection, but the description reads itself from the
    // connection's own section, so the subsection must be left first.
    manager.LeaveSection();
    std::unique_ptr<CZxDatabaseConnectionInfo> pInfo;
    // 0 is also what a missing value reads as, so an absent section gives null without asking the
    // factory.
    if (nDBType != 0)
        pInfo.reset(g_ClassFactory.CreateDatabaseConnectionInfo(static_cast<DBTypes>(nDBType)));
    if (pInfo)
        pInfo->UnSerialize(&manager);
    // An exception from UnSerialize skips this call; CRootGuard then brings the working manager
    // back to its root, and the inspector in GetSessionConnectionTexts is simply discarded.
    manager.LeaveSection();
    return pInfo;
}

void CPmxSettings::ReadSession()
{
    m_pSourceConnection = ReadConnection(m_sessionManager, kSectionSource);
    m_pDestinationConnection = ReadConnection(m_sessionManager, kSectionDestination);
    m_sessionManager.EnterSection(kSectionStructure, FALSE);
    // The target structure is of the destination's database kind, which is why the destination
    // connection has to be read before it.
    if (m_pDestinationConnection)
        m_pTargetStructure.reset(g_ClassFactory.CreateDatabaseInfo(m_pDestinationConnection->GetDBType()));
    if (m_pTargetStructure)
        m_pTargetStructure->UnSerialize(&m_sessionManager, &g_ClassFactory);
    m_sessionManager.LeaveSection();
    // Checked only after the last section is left. A session is usable with all three parts or not
    // at all; LoadSession clears whatever was read.
    if (!m_pSourceConnection || !m_pDestinationConnection || !m_pTargetStructure)
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_FILE_MALFORMED);
}

BOOL CPmxSettings::SaveSession(const CString& strName, BOOL bConfirm)
{
    const CRootGuard guard(m_sessionManager);
    // The sections have to be written at the root, where ReadSession looks for them.
    m_sessionManager.ClearSections();
    WriteSession(m_sessionManager);
    const BOOL bSaved = m_sessionManager.SaveSession(strName, bConfirm);
    // When the user declines, the name and the snapshot stay, so HasUnsavedChanges answers as it
    // did before.
    if (bSaved)
    {
        m_strSessionName = m_sessionManager.GetSessionName();
        m_strLastSessionName = m_strSessionName;
        m_strSavedSnapshot = TakeSnapshot();
    }
    return bSaved;
}

void CPmxSettings::WriteSession(CZxSerializer& serializer) const
{
    // A part that is not set gets no section at all, rather than an empty one.
    if (m_pSourceConnection)
    {
        serializer.EnterSection(kSectionSource, TRUE);
        m_pSourceConnection->Serialize(&serializer);
        serializer.LeaveSection();
    }
    if (m_pDestinationConnection)
    {
        serializer.EnterSection(kSectionDestination, TRUE);
        m_pDestinationConnection->Serialize(&serializer);
        serializer.LeaveSection();
    }
    if (m_pTargetStructure)
    {
        serializer.EnterSection(kSectionStructure, TRUE);
        m_pTargetStructure->Serialize(&serializer);
        serializer.LeaveSection();
    }
}

CString CPmxSettings::TakeSnapshot() const
{
    // A tree of its own: the manager's holds the file last read or written.
    CPmxSessionManager tree;
    // Uses the same WriteSession as SaveSession, so the snapshot covers just what a session file
    // keeps: replacing the source or destination structure is no change.
    WriteSession(tree);
    return CPmxSessionSnapshot::Take(tree);
}

BOOL CPmxSettings::HasUnsavedChanges() const
{
    // The empty test comes first and spares a session never saved the cost of writing all its
    // sections, which each other call pays.
    return !m_strSavedSnapshot.IsEmpty() && TakeSnapshot() != m_strSavedSnapshot;
}

BOOL CPmxSettings::DeleteSession(const CString& strName, BOOL bConfirm)
{
    const CRootGuard guard(m_sessionManager);
    // Leaves the working session and the last session's name alone, even when they bear the
    // deleted name.
    return m_sessionManager.DeleteSession(strName, bConfirm);
}

CStringList* CPmxSettings::GetSessionNames()
{
    return m_sessionManager.GetSessionNames();
}

void CPmxSettings::GetSessionConnectionTexts(const CString& strName, CString& rstrSource, CString& rstrDestination)
{
    CPmxSessionManager inspector;
    // A new manager does not know the sessions folder, so it is given before loading.
    inspector.SetDirectory(m_sessionManager.GetDirectory());
    inspector.LoadSessionWithoutStructure(strName);
    for (const auto& [pszSection, pstrText] : {std::pair{kSectionSource, &rstrSource},
                                              std::pair{kSectionDestination, &rstrDestination}})
    {
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo = ReadConnection(inspector, pszSection);
        // Without a usable description the caller's text is left untouched, so it should be empty
        // beforehand.
        if (pInfo)
            *pstrText = pInfo->GetDatabaseConnectionInfo();
    }
}

void CPmxSettings::SetSourceConnection(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo)
{
    // The description held before is deleted here, so pointers got earlier from
    // GetSourceConnection become invalid; the other setters do the same with theirs.
    m_pSourceConnection = std::move(pInfo);
}

void CPmxSettings::SetDestinationConnection(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo)
{
    // The target structure is not adapted to the new destination: a caller changing the database
    // kind has to replace it too.
    m_pDestinationConnection = std::move(pInfo);
}

void CPmxSettings::SetTargetStructure(std::unique_ptr<CZxDatabaseInfo> pStructure)
{
    m_pTargetStructure = std::move(pStructure);
}

void CPmxSettings::SetSourceStructure(std::unique_ptr<CZxDatabaseInfo> pStructure)
{
    // Held for the working session only: WriteSession leaves it out, and NewSession and
    // LoadSession drop it.
    m_pSourceStructure = std::move(pStructure);
}

void CPmxSettings::SetDestinationStructure(std::unique_ptr<CZxDatabaseInfo> pStructure)
{
    m_pDestinationStructure = std::move(pStructure);
}
