#pragma once
#include <memory>

#include "CPmxSessionManager.h"
#include "settings/CSettingsStore.h"
#include "CString.h"
#include "CStringList.h"
#include "PlatformTypes.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;

// The program settings, kept in the user's settings file, and the working session: both
// connection descriptions, the target structure (what is saved and run), the source structure
// and the destination's, and the session's name. It owns the session manager and decides which
// sections a session file holds: "ConnectionSource", "ConnectionDestination", "Structure".
// Every session operation leaves the manager at its root, whichever way it ends.
class CPmxSettings
{
public:
    // Where the program keeps its settings, and the program code that names its files.
    static constexpr char16_t kMaker[] = u"Halvern Technologies";
    static constexpr char16_t kApplication[] = u"Morvale x86 for MSSQL & DB2";
    static constexpr char16_t kProgramCode[] = u"Orvane";

    CPmxSettings();
    CPmxSettings(const CPmxSettings&) = delete;
    CPmxSettings& operator=(const CPmxSettings&) = delete;
    ~CPmxSettings();

    // Reads every setting with its default, fills the derived folders and creates the sessions
    // folder (CPmxSessionManagerException 3608 when it cannot be). Returns TRUE.
    BOOL Load();
    // Writes every setting; the store's failure (CPlatformException) passes to the caller.
    void Save();

    // A fresh, empty working session named after the current time.
    void NewSession();
    // Replaces the working session by the saved one. Whatever fails, the name becomes the last
    // session, and a failure leaves a new, empty working session before it passes on.
    void LoadSession(const CString& strName);
    // Saves the working session under the name; TRUE when saved, FALSE when the user declined
    // to replace another session.
    BOOL SaveSession(const CString& strName, BOOL bConfirm);
    BOOL DeleteSession(const CString& strName, BOOL bConfirm);
    CStringList* GetSessionNames();
    // The connection texts of a saved session, read into a tree of its own: the working session
    // and the manager stay as they were.
    void GetSessionConnectionTexts(const CString& strName, CString& rstrSource, CString& rstrDestination);
    void SetVersion(int nVersionHi, int nVersionLo) { m_sessionManager.SetVersion(nVersionHi, nVersionLo); }
    const CString& GetSessionName() const { return m_strSessionName; }
    // Whether the working session differs from the saved one it was loaded or last saved as;
    // FALSE for a session never saved.
    BOOL HasUnsavedChanges() const;

    // --- the working session; the settings own what they hold
    CZxDatabaseConnectionInfo* GetSourceConnection() const { return m_pSourceConnection.get(); }
    CZxDatabaseConnectionInfo* GetDestinationConnection() const { return m_pDestinationConnection.get(); }
    CZxDatabaseInfo* GetTargetStructure() const { return m_pTargetStructure.get(); }
    CZxDatabaseInfo* GetSourceStructure() const { return m_pSourceStructure.get(); }
    CZxDatabaseInfo* GetDestinationStructure() const { return m_pDestinationStructure.get(); }
    void SetSourceConnection(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo);
    void SetDestinationConnection(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo);
    void SetTargetStructure(std::unique_ptr<CZxDatabaseInfo> pStructure);
    void SetSourceStructure(std::unique_ptr<CZxDatabaseInfo> pStructure);
    void SetDestinationStructure(std::unique_ptr<CZxDatabaseInfo> pStructure);

    // --- program settings
    CSettingsStore& GetStore() { return m_store; }
    CPmxSessionManager& GetSessionManager() { return m_sessionManager; }
    // The program's own folder, ending with "/"; tests and tools may point it elsewhere before
    // Load.
    const CString& GetHomeFolder() const { return m_strHomeFolder; }
    void SetHomeFolder(const CString& strFolder);
    // The working folder when the settings name none: "${XDG_DATA_HOME:-~/.local/share}/Orvane/",
    // not the program's folder, which a system install keeps read-only (that one only when
    // neither variable names a full path). Tests and tools may point it elsewhere before Load.
    void SetDataFolder(const CString& strFolder);
    const CString& GetHelpFilePath() const { return m_strHelpFilePath; }
    int GetConfirmExit() const { return m_bConfirmExit; }
    void SetConfirmExit(int bConfirm) { m_bConfirmExit = bConfirm; }
    const CString& GetLogFolder() const { return m_strLogFolder; }
    void SetLogFolder(const CString& strFolder) { m_strLogFolder = strFolder; }
    const CString& GetLogFileName() const { return m_strLogFileName; }
    void SetLogFileName(const CString& strName) { m_strLogFileName = strName; }
    const CString& GetLanguageFolder() const { return m_strLanguageFolder; }
    const CString& GetLanguageName() const { return m_strLanguageName; }
    void SetLanguageName(const CString& strName) { m_strLanguageName = strName; }
    const CString& GetSkinFolder() const { return m_strSkinFolder; }
    const CString& GetSkinFileName() const { return m_strSkinFileName; }
    void SetSkinFileName(const CString& strName) { m_strSkinFileName = strName; }
    const CString& GetSessionsFolder() const { return m_strSessionsFolder; }
    void SetSessionsFolder(const CString& strFolder) { m_strSessionsFolder = strFolder; }
    const CString& GetLastSessionName() const { return m_strLastSessionName; }
    int GetAutoStore() const { return m_bAutoStore; }
    void SetAutoStore(int bAutoStore) { m_bAutoStore = bAutoStore; }
    int GetAutoLoad() const { return m_bAutoLoad; }
    void SetAutoLoad(int bAutoLoad) { m_bAutoLoad = bAutoLoad; }
    int GetShowSafeTypes() const { return m_bShowSafeTypes; }
    void SetShowSafeTypes(int bShow) { m_bShowSafeTypes = bShow; }
    int GetLogSavedEachCommit() const { return m_bLogSavedEachCommit; }
    void SetLogSavedEachCommit(int bEach) { m_bLogSavedEachCommit = bEach; }
    int GetHideCommandLineWindow() const { return m_bHideCommandLineWindow; }
    void SetHideCommandLineWindow(int bHide) { m_bHideCommandLineWindow = bHide; }
    int GetSkipReadDestStructure() const { return m_bSkipReadDestStructure; }
    void SetSkipReadDestStructure(int bSkip) { m_bSkipReadDestStructure = bSkip; }
    // The ODBC drivers the live backends use; empty: each backend's default.
    const CString& GetOdbcDriverMSSQL() const { return m_strOdbcDriverMSSQL; }
    void SetOdbcDriverMSSQL(const CString& strDriver) { m_strOdbcDriverMSSQL = strDriver; }
    const CString& GetOdbcDriverDB2() const { return m_strOdbcDriverDB2; }
    void SetOdbcDriverDB2(const CString& strDriver) { m_strOdbcDriverDB2 = strDriver; }
    // Makes the next connection of each live backend go through the driver the settings name.
    void ApplyOdbcDrivers() const;
    const CString& GetDiffDirectory() const { return m_strDiffDirectory; }
    void SetDiffDirectory(const CString& strFolder) { m_strDiffDirectory = strFolder; }
    // The folder the log, sessions and difference-scripts folders live under: the log folder
    // without its trailing "LOG/" (as it is when it has none).
    CString GetWorkingFolder() const;
    // Puts the three folders under the working folder (ending with "/"), as a first start puts
    // them under the data folder, and moves the session manager there at once, so the sessions
    // listed, loaded and saved from now on are those of the new folder; the log and difference
    // scripts follow from the next run. The manager's failure to make its folder
    // (CPmxSessionManagerException 3608) passes to the caller.
    void SetWorkingFolder(const CString& strFolder);
    // The sessions folder under a working folder.
    static CString GetSessionsFolderUnder(const CString& strFolder);

private:
    // The folder of the running program file, with its trailing "/".
    static CString FindProgramFolder();
    // The program's folder under the user's data folder; empty when there is none.
    static CString FindDataFolder();
    // The folder followed by the format's text made with the program code.
    static CString FormatWithCode(const CString& strFolder, const char16_t* pszFormat);
    void ReadSession();
    // The working session's sections, as a session file holds them.
    void WriteSession(CZxSerializer& serializer) const;
    CString TakeSnapshot() const;
    // Creates the description stored under the section, or returns null when it names no
    // usable kind.
    static std::unique_ptr<CZxDatabaseConnectionInfo> ReadConnection(CPmxSessionManager& manager,
                                                                     const CString& strSection);

    CString m_strHelpFilePath;
    CString m_strHomeFolder;
    CString m_strDataFolder;
    int m_bConfirmExit = 1;
    CString m_strLogFolder;
    CString m_strLogFileName;
    CString m_strLanguageFolder;
    CString m_strLanguageName;
    CString m_strSkinFolder;
    CString m_strSkinFileName;
    CString m_strSessionsFolder;
    CString m_strLastSessionName;
    int m_bAutoStore = 1;
    int m_bAutoLoad = 0;
    int m_bShowSafeTypes = 1;
    int m_bLogSavedEachCommit = 0;
    int m_bHideCommandLineWindow = 0;
    int m_bSkipReadDestStructure = 1;
    std::unique_ptr<CZxDatabaseConnectionInfo> m_pSourceConnection;
    std::unique_ptr<CZxDatabaseConnectionInfo> m_pDestinationConnection;
    std::unique_ptr<CZxDatabaseInfo> m_pTargetStructure;
    std::unique_ptr<CZxDatabaseInfo> m_pSourceStructure;
    std::unique_ptr<CZxDatabaseInfo> m_pDestinationStructure;
    CString m_strSessionName;
    // The working session's sections as last loaded or saved; empty for one never saved.
    CString m_strSavedSnapshot;
    CPmxSessionManager m_sessionManager;
    CString m_strDiffDirectory;
    CString m_strOdbcDriverMSSQL;
    CString m_strOdbcDriverDB2;
    CSettingsStore m_store;
};
