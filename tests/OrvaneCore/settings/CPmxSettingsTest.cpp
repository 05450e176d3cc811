/*
 * Exercises the settings object against real files: a settings store found through
 * XDG_CONFIG_HOME, and session files below a data folder found through XDG_DATA_HOME. The fixture
 * redirects both variables into its own folder before a settings object exists, and a helper then
 * hands out objects that have been given a home folder and loaded. Tests of persistence save with
 * one object and read with a second, or load the session again, so that the values must have
 * passed through disk. Sessions are told apart by a thread count and a database name put into them
 * beforehand. The remaining tests cover where folders come from, and what state is left after a
 * load that throws.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "CEnvGuard.h"
#include "CPmxSessionManagerException.h"
#include "settings/CPmxSettings.h"
#include "settings/CSettingsStore.h"
#include "CTempFolder.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxDumpDatabaseConnectionInfo.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// Points the settings file at a fresh folder, the user's data at another and the program's home
// at a third.
class CPmxSettingsTest : public ::testing::Test
{
protected:
    // Must run before a settings object or a store is created, since the tests expect their values
    // under this folder and not in the settings of the user running them.
    void SetUp() override
    {
        // The pointer from getenv may become invalid once the variable is changed, so the text is
        // copied into a string before setenv runs.
        const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
        // Kept apart from the text because an unset variable and an empty one would both be saved
        // as "", and TearDown has to tell them apart.
        m_bHadConfig = pszConfig != nullptr;
        m_strSavedConfig = m_bHadConfig ? pszConfig : "";
        ::setenv("XDG_CONFIG_HOME", m_folder.Path("config").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_bHadConfig)
            ::setenv("XDG_CONFIG_HOME", m_strSavedConfig.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // Each call builds a new object over the same store and folders, so a second call within a
    // test acts as a restart of the program. Load may throw, in which case the unique_ptr frees
    // the object and the caller gets nothing.
    std::unique_ptr<CPmxSettings> MakeSettings() const
    {
        auto pSettings = std::make_unique<CPmxSettings>();
        pSettings->SetHomeFolder(m_folder.PathText("home"));
        pSettings->Load();
        return pSettings;
    }
    // The slash is inserted here, so the argument starts without one; an empty argument gives the
    // folder itself with its trailing slash.
    CString Home(const char16_t* pszRest) const { return m_folder.PathText("home") + u"/" + pszRest; }
    CString Data(const char16_t* pszRest) const { return m_folder.PathText("data/Orvane") + u"/" + pszRest; }
    // A session DB2 -> DB2 script whose target keeps a thread count to recognise it by.
    static void FillSession(CPmxSettings& settings, const CString& strDatabase, int nThreads)
    {
        // The factory's result goes straight into a unique_ptr, which frees it if a later step
        // throws before the settings take it over.
        std::unique_ptr<CZxDatabaseConnectionInfo> pSource(g_ClassFactory.CreateDatabaseConnectionInfo(DBTypes(18)));
        pSource->SetDatabaseName(strDatabase);
        std::unique_ptr<CZxDatabaseConnectionInfo> pDestination(
            g_ClassFactory.CreateDatabaseConnectionInfo(DBTypes(19)));
        // The cast to a reference throws std::bad_cast if the factory returns another class for
        // type 19, so a wrong class fails the test at once instead of being used through a bad
        // pointer.
        dynamic_cast<CZxDumpDatabaseConnectionInfo&>(*pDestination).SetOutputFileName(u"/tmp/out.sql");
        pDestination->SetDatabaseName(strDatabase);
        // The structure has the same type number as the destination connection, 19, and the
        // session round trip checks both numbers after loading.
        std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(DBTypes(19)));
        pTarget->SetThreadsCount(nThreads);
        // A unique_ptr cannot be copied, so the settings receive ownership by move and the three
        // locals must not be used after these calls.
        settings.SetSourceConnection(std::move(pSource));
        settings.SetDestinationConnection(std::move(pDestination));
        settings.SetTargetStructure(std::move(pTarget));
    }

    // Declared before the environment guard, because members are initialised in declaration order
    // and the guard's value is built from this folder's path.
    CTempFolder m_folder;
    CEnvGuard m_data{"XDG_DATA_HOME", m_folder.Path("data").string()};
    bool m_bHadConfig = false;
    std::string m_strSavedConfig;
};

TEST_F(CPmxSettingsTest, FirstStartGivesTheDefaultsAndCreatesThePrivateSessionsFolder)
{
    const auto pSettings = MakeSettings();
    EXPECT_EQ(1, pSettings->GetConfirmExit());
    // The working folder lies in the user's data; what belongs to the program beside it.
    EXPECT_EQ(Data(u""), pSettings->GetWorkingFolder());
    EXPECT_EQ(Data(u"LOG/"), pSettings->GetLogFolder());
    EXPECT_EQ(CString(u"Orvane.log"), pSettings->GetLogFileName());
    EXPECT_EQ(Data(u"Orvane Sessions/"), pSettings->GetSessionsFolder());
    EXPECT_EQ(Data(u"Orvane Diffs/"), pSettings->GetDiffDirectory());
    EXPECT_EQ(Home(u"Languages/"), pSettings->GetLanguageFolder());
    EXPECT_EQ(Home(u"Skins/"), pSettings->GetSkinFolder());
    EXPECT_EQ(Home(u"help/"), pSettings->GetHelpFilePath());
    EXPECT_EQ(CString(u"Rather Dark.vlx"), pSettings->GetSkinFileName());
    EXPECT_EQ(1, pSettings->GetAutoStore());
    EXPECT_EQ(0, pSettings->GetAutoLoad());
    EXPECT_EQ(0, pSettings->GetLogSavedEachCommit());
    EXPECT_EQ(0, pSettings->GetHideCommandLineWindow());
    EXPECT_EQ(1, pSettings->GetSkipReadDestStructure());
    EXPECT_EQ(1, pSettings->GetShowSafeTypes());
    EXPECT_TRUE(pSettings->GetLastSessionName().IsEmpty());
    // The fixed part "New session [" is 13 characters long; what follows it is not compared, only
    // printed if the check fails.
    EXPECT_TRUE(pSettings->GetSessionName().Left(13) == u"New session [") << pSettings->GetSessionName();
    // A session's name becomes its file name with .sav added, so a slash in a generated name would
    // point into another folder. FindOneOf gives -1 when neither character occurs.
    EXPECT_EQ(-1, pSettings->GetSessionName().FindOneOf(u":/"));
    struct stat info {};
    // An assertion, since the mode checked next is only filled in when stat succeeds.
    ASSERT_EQ(0, ::stat(m_folder.Path("data/Orvane/Orvane Sessions").c_str(), &info));
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    // The result must be exactly 0700, so a single right for group or others fails the test.
    EXPECT_EQ(0700u, info.st_mode & 07777);
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("home"))) << "nothing is written beside the program";
}

TEST_F(CPmxSettingsTest, SavedSettingsReadBackAndEmptyFoldersFallBack)
{
    {
        // The values set here differ from the first-start defaults, for example 0 for ConfirmExit
        // where the default is 1, so reading them back cannot succeed by falling back to defaults.
        const auto pSettings = MakeSettings();
        pSettings->SetConfirmExit(0);
        pSettings->SetLogFileName(u"run.log");
        pSettings->SetLogSavedEachCommit(1);
        pSettings->SetHideCommandLineWindow(1);
        pSettings->SetSkipReadDestStructure(0);
        pSettings->SetSkinFileName(u"Light.vlx");
        pSettings->SetLogFolder(CString());
        pSettings->SetSessionsFolder(m_folder.PathText("elsewhere/sessions/"));
        pSettings->Save();
    }
    const auto pSettings = MakeSettings();
    EXPECT_EQ(0, pSettings->GetConfirmExit());
    EXPECT_EQ(CString(u"run.log"), pSettings->GetLogFileName());
    EXPECT_EQ(1, pSettings->GetLogSavedEachCommit());
    EXPECT_EQ(1, pSettings->GetHideCommandLineWindow());
    EXPECT_EQ(0, pSettings->GetSkipReadDestStructure());
    EXPECT_EQ(CString(u"Light.vlx"), pSettings->GetSkinFileName());
    EXPECT_EQ(Data(u"LOG/"), pSettings->GetLogFolder()) << "an empty stored folder takes its default";
    EXPECT_EQ(m_folder.PathText("elsewhere/sessions/"), pSettings->GetSessionsFolder());
    // The console runner finds the program through the stored home folder.
    CSettingsStore store(CPmxSettings::kMaker, CPmxSettings::kApplication);
    // MakeSettings passes the home folder without a trailing slash, yet the stored text ends in
    // one. The empty default given here would not match if the key were absent.
    EXPECT_EQ(Home(u""), store.GetProfileString(u"Common", u"HomeDir", CString()));
    EXPECT_EQ(1, store.GetProfileInt(u"SessionManager", u"HideCommandLineWindow", 0));
}

// One row of the table. The stored and expected folders must end in a slash because subfolder
// names are appended directly: "/kept/" and "LOG/" give "/kept/LOG/".
struct CWorkingFolderCase
{
    const char* pszName;
    const char* pszDataHome;   // XDG_DATA_HOME under the test's folder ("" empty, null unset, "=" as given)
    const char* pszStored;     // the three folders stored under this working folder, null: none stored
    const char* pszExpected;   // the working folder, under the test's folder
};

// Inherits the redirected folders and MakeSettings from the plain fixture and adds only the row,
// which the test reads through GetParam.
class CPmxSettingsWorkingFolderTest : public CPmxSettingsTest, public ::testing::WithParamInterface<CWorkingFolderCase>
{
};

// The working folder of a start: the stored one, else the user's data folder; a relative or empty
// XDG_DATA_HOME counts as unset, as the XDG rules say.
TEST_P(CPmxSettingsWorkingFolderTest, DefaultFollowsXdgDataHomeAndAStoredFolderIsKept)
{
    const CWorkingFolderCase& test = GetParam();
    const std::string strTemp = m_folder.GetPath().string();
    // Without a usable XDG_DATA_HOME the folder is expected under HOME, so HOME is redirected too;
    // otherwise these rows would create folders in the real home of whoever runs the tests.
    const CEnvGuard home("HOME", strTemp + "/user");
    // Starts out empty, so the row with "" matches none of the branches below and keeps this
    // value.
    CEnvGuard dataHome("XDG_DATA_HOME", "");
    // A std::string must not be built from a null pointer, hence the test for null.
    const std::string strDataHome = test.pszDataHome == nullptr ? std::string() : test.pszDataHome;
    // Null has to be tested on the pointer, as null and "" both leave strDataHome empty. A leading
    // "=" is cut off and the rest used as it stands: "=relative/data" becomes "relative/data",
    // while "/xdg" gets the test's folder in front and is absolute.
    if (test.pszDataHome == nullptr)
        ::unsetenv("XDG_DATA_HOME");
    else if (strDataHome.starts_with('='))
        ::setenv("XDG_DATA_HOME", strDataHome.substr(1).c_str(), 1);
    else if (!strDataHome.empty())
        ::setenv("XDG_DATA_HOME", (strTemp + strDataHome).c_str(), 1);
    // The store must be filled before MakeSettings loads it. Only the three subfolders are
    // written, so the working folder "/kept/" that is expected back has to be derived from them.
    if (test.pszStored != nullptr)
    {
        const std::string strStored = strTemp + test.pszStored;
        CSettingsStore store(CPmxSettings::kMaker, CPmxSettings::kApplication);
        store.WriteProfileString(u"Logger", u"Directory", CString(strStored + "LOG/"));
        store.WriteProfileString(u"SessionManager", u"Directory", CString(strStored + "Orvane Sessions/"));
        store.WriteProfileString(u"Diff", u"Directory", CString(strStored + "Orvane Diffs/"));
    }
    const auto pSettings = MakeSettings();
    const std::string strExpected = strTemp + test.pszExpected;
    EXPECT_EQ(pSettings->GetWorkingFolder().ToUtf8(), strExpected);
    EXPECT_EQ(pSettings->GetSessionsFolder().ToUtf8(), strExpected + "Orvane Sessions/");
    EXPECT_EQ(pSettings->GetDiffDirectory().ToUtf8(), strExpected + "Orvane Diffs/");
    // Loading also creates the sessions folder on disk, for a stored location as well as for a
    // default one.
    EXPECT_TRUE(std::filesystem::is_directory(strExpected + "Orvane Sessions"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("home"))) << "nothing is written beside the program";
}

// The rows with a stored folder run once with XDG_DATA_HOME set and once without, and expect
// "/kept/" both times, so the stored folder wins over either default. The last argument turns
// pszName into the test's name, which must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Environment, CPmxSettingsWorkingFolderTest,
    ::testing::Values(CWorkingFolderCase{"DataHomeSet", "/xdg", nullptr, "/xdg/Orvane/"},
                      CWorkingFolderCase{"DataHomeUnset", nullptr, nullptr, "/user/.local/share/Orvane/"},
                      CWorkingFolderCase{"DataHomeEmpty", "", nullptr, "/user/.local/share/Orvane/"},
                      CWorkingFolderCase{"DataHomeRelative", "=relative/data", nullptr, "/user/.local/share/Orvane/"},
                      CWorkingFolderCase{"StoredFolderKept", "/xdg", "/kept/", "/kept/"},
                      CWorkingFolderCase{"StoredFolderKeptWithoutDataHome", nullptr, "/kept/", "/kept/"}),
    [](const ::testing::TestParamInfo<CWorkingFolderCase>& param) { return std::string(param.param.pszName); });

// A new working folder takes the session manager along: the list, a load and a save are those of
// the new folder from that moment on.
TEST_F(CPmxSettingsTest, NewWorkingFolderListsAndSavesItsSessionsAtOnce)
{
    const auto pSettings = MakeSettings();
    FillSession(*pSettings, u"OLD", 1);
    ASSERT_TRUE(pSettings->SaveSession(u"in the first folder", FALSE));
    {
        // This object is not loaded and gets no home folder: setting the working folder alone has
        // to be enough for SaveSession to write there.
        CPmxSettings other;
        other.SetWorkingFolder(m_folder.PathText("second") + u"/");
        FillSession(other, u"WAITING", 2);
        ASSERT_TRUE(other.SaveSession(u"in the second folder", FALSE));
    }
    pSettings->SetWorkingFolder(m_folder.PathText("second") + u"/");
    const CStringList* pNames = pSettings->GetSessionNames();
    // Exactly one name shows that the session saved in the first folder has left the list. The
    // assertion also keeps GetHead from being called on an empty list.
    ASSERT_EQ(pNames->GetCount(), 1);
    EXPECT_EQ(pNames->GetHead(), u"in the second folder");
    pSettings->LoadSession(u"in the second folder");
    // The working session had a count of 1 before this load, so 2 can only come from the file in
    // the second folder.
    EXPECT_EQ(pSettings->GetTargetStructure()->GetThreadsCount(), 2);
    ASSERT_TRUE(pSettings->SaveSession(u"made after the move", FALSE));
    EXPECT_EQ(pSettings->GetLogFolder(), m_folder.PathText("second") + u"/LOG/");
    EXPECT_EQ(pSettings->GetSessionManager().GetDirectory(), m_folder.PathText("second") + u"/Orvane Sessions/");
    EXPECT_EQ(pSettings->GetSessionNames()->GetCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path("second/Orvane Sessions/made after the move.sav")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("data/Orvane/Orvane Sessions/made after the move.sav")));
}

TEST_F(CPmxSettingsTest, UncreatableSessionsFolderFailsTheLoad)
{
    // A regular file stands where a parent folder is needed, so creating the sessions folder fails
    // even for root, which missing write permission would not ensure.
    m_folder.WriteBytes("blocker", "x");
    CSettingsStore(CPmxSettings::kMaker, CPmxSettings::kApplication)
        .WriteProfileString(u"SessionManager", u"Directory", m_folder.PathText("blocker/sessions"));
    // Built by hand because MakeSettings calls Load itself, and here that call has to stand inside
    // the try block.
    CPmxSettings settings;
    settings.SetHomeFolder(m_folder.PathText("home"));
    try
    {
        settings.Load();
        FAIL() << "the load went through";
    }
    catch (const CPmxSessionManagerException& e)
    {
        EXPECT_EQ(OrvaneMessages::IDS_SESSION_FOLDER_NOT_CREATED, e.GetErrNumber());
    }
}

TEST_F(CPmxSettingsTest, SessionRoundTripKeepsConnectionsAndStructure)
{
    {
        const auto pSettings = MakeSettings();
        FillSession(*pSettings, u"SALES", 5);
        ASSERT_TRUE(pSettings->SaveSession(u"nightly", FALSE));
        EXPECT_EQ(CString(u"nightly"), pSettings->GetSessionName());
        EXPECT_EQ(CString(u"nightly"), pSettings->GetLastSessionName());
    }
    const auto pSettings = MakeSettings();
    pSettings->LoadSession(u"nightly");
    EXPECT_EQ(CString(u"nightly"), pSettings->GetSessionName());
    // These are assertions because the checks below dereference the three pointers.
    ASSERT_NE(nullptr, pSettings->GetSourceConnection());
    ASSERT_NE(nullptr, pSettings->GetDestinationConnection());
    ASSERT_NE(nullptr, pSettings->GetTargetStructure());
    EXPECT_EQ(DBTypes(18), pSettings->GetSourceConnection()->GetDBType());
    EXPECT_EQ(CString(u"SALES"), pSettings->GetSourceConnection()->GetDatabaseName());
    EXPECT_EQ(DBTypes(19), pSettings->GetDestinationConnection()->GetDBType());
    EXPECT_EQ(CString(u"/tmp/out.sql"),
              dynamic_cast<CZxDumpDatabaseConnectionInfo&>(*pSettings->GetDestinationConnection()).GetOutputFileName());
    EXPECT_EQ(DBTypes(19), pSettings->GetTargetStructure()->GetDBType());
    EXPECT_EQ(5, pSettings->GetTargetStructure()->GetThreadsCount());
}

TEST_F(CPmxSettingsTest, FailedLoadLeavesANewSessionButRecordsTheName)
{
    const auto pSettings = MakeSettings();
    FillSession(*pSettings, u"A", 1);
    // Saved without a destination: its content is incomplete.
    pSettings->SetDestinationConnection(nullptr);
    // Saving does not check for completeness: it succeeds without a destination, and the gap only
    // shows when the session is loaded.
    ASSERT_TRUE(pSettings->SaveSession(u"half", FALSE));
    // Fills the working session again, so that the null pointers found after the failed load prove
    // that its previous content was dropped.
    FillSession(*pSettings, u"B", 2);
    try
    {
        pSettings->LoadSession(u"half");
        FAIL() << "the load went through";
    }
    catch (const CPmxSessionManagerException& e)
    {
        EXPECT_EQ(OrvaneMessages::IDS_SESSION_SECTION_NOT_FOUND, e.GetErrNumber());
    }
    EXPECT_EQ(CString(u"half"), pSettings->GetLastSessionName());
    EXPECT_TRUE(pSettings->GetSessionName().Left(13) == u"New session [");
    EXPECT_EQ(nullptr, pSettings->GetSourceConnection());
    EXPECT_EQ(nullptr, pSettings->GetTargetStructure());
    // The name is refused before it is recorded, unlike "half", whose file exists but lacks a
    // section.
    EXPECT_THROW(pSettings->LoadSession(u"no such session"), CPmxSessionManagerException);
    EXPECT_EQ(CString(u"half"), pSettings->GetLastSessionName()) << "an unknown name is not recorded";
    // The manager is back at its root: a new save works and reads back.
    FillSession(*pSettings, u"C", 3);
    ASSERT_TRUE(pSettings->SaveSession(u"whole", FALSE));
    pSettings->LoadSession(u"whole");
    EXPECT_EQ(3, pSettings->GetTargetStructure()->GetThreadsCount());
}

TEST_F(CPmxSettingsTest, ConnectionTextsOfAnotherSessionLeaveTheWorkingSessionAlone)
{
    const auto pSettings = MakeSettings();
    FillSession(*pSettings, u"OTHER", 4);
    ASSERT_TRUE(pSettings->SaveSession(u"other", FALSE));
    FillSession(*pSettings, u"MINE", 7);
    // Saved last, so "mine" is the working session when the texts of "other" are requested.
    ASSERT_TRUE(pSettings->SaveSession(u"mine", FALSE));
    // Taken before the call, to show afterwards that the manager's current file is the same again.
    const CString strCurrentFile = pSettings->GetSessionManager().GetCurrentFileName();

    ZxCoreInit(CString());    // the descriptions' texts come from the backends' messages
    CString strSource;
    CString strDestination;
    pSettings->GetSessionConnectionTexts(u"other", strSource, strDestination);
    // Only checked for being non-empty, since the wording comes from the backends.
    EXPECT_FALSE(strSource.IsEmpty());
    EXPECT_FALSE(strDestination.IsEmpty());
    EXPECT_EQ(CString(u"mine"), pSettings->GetSessionName());
    EXPECT_EQ(strCurrentFile, pSettings->GetSessionManager().GetCurrentFileName());
    EXPECT_EQ(CString(u"MINE"), pSettings->GetSourceConnection()->GetDatabaseName());
    // Saving again under the empty name still goes to the working session's own file.
    ASSERT_TRUE(pSettings->SaveSession(u"mine", FALSE));
    pSettings->LoadSession(u"mine");
    // The count of 7 belongs to "mine"; a 4 would mean that the content of "other" had ended up in
    // its file.
    EXPECT_EQ(7, pSettings->GetTargetStructure()->GetThreadsCount());
}
} // namespace
