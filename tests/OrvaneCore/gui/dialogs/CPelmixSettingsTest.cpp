/*
 * Drives the settings dialog over a settings file and folders in a temporary place, with a fake
 * view and a scripted message box in place of the user interface. A test stores its values first,
 * Open then loads them and starts the dialog, and the test edits controls and presses OK or
 * Cancel. The outcome is read from the live settings object, from a second store on the same file,
 * from the drivers the database classes use and from the messages shown. A refused folder or
 * Cancel must leave both the settings and the file as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CEnvGuard.h"
#include "gui/CFakeDialogView.h"
#include "gui/dialogs/CPelmixSettings.h"
#include "settings/CPmxSettings.h"
#include "gui/CScriptedMessageBox.h"
#include "settings/CSettingsStore.h"
#include "CTempFolder.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"

namespace
{
constexpr char16_t kLanguageText[] = u"The new language is used from the next start of the program.";

// A folder that takes no new file whoever asks: /sys refuses even root.
std::string UnwritableFolder(const std::string& strTemp)
{
    // Root passes over mode bits, so the 0500 folder made below would still take files from it.
    if (::geteuid() == 0)
        return "/sys/kernel/";
    // Mode 0500 leaves reading and entering the folder but not writing, so a new file in it fails
    // with "Permission denied".
    std::filesystem::create_directories(strTemp + "/locked");
    ::chmod((strTemp + "/locked").c_str(), 0500);
    return strTemp + "/locked/";
}

// The installed drivers unless a test gives others: the driver manager is not asked.
std::vector<CString> TwoDrivers()
{
    return {u"SQLite3", u"PostgreSQL Unicode"};
}

// The dialog over settings of its own: a settings file under a temporary XDG_CONFIG_HOME and a
// home folder beside it. What a test stores goes into the file before the settings load it. The
// drivers the backends connect through are put back as they were, since OK sets them.
class CPelmixSettingsTest : public ::testing::Test
{
protected:
    CPelmixSettingsTest()
    {
        std::filesystem::create_directories(m_folder.Path("home"));
    }
    ~CPelmixSettingsTest() override
    {
        // The drivers are static values that outlive the fixture. Without this, a later test in
        // the same process that expects a default driver name would see the one set here.
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedMSSQLDriver);
        CZxDB2DatabaseConnectionInfo::SetOdbcDriver(m_strSavedDB2Driver);
    }

    // The settings file, as the console runner opens it.
    static CSettingsStore Store() { return CSettingsStore(CPmxSettings::kMaker, CPmxSettings::kApplication); }
    // Ends in a slash, so a test can append "LOG/" directly and compare the result with the folder
    // texts of the settings, which end in one too.
    CString Home() const { return m_folder.PathText("home") + u"/"; }
    CString Temp(const char* pszRest) const { return m_folder.PathText(pszRest); }
    void StoreFolders(const CString& strLog, const CString& strSessions, const CString& strDiffs) const
    {
        CSettingsStore store = Store();
        store.WriteProfileString(u"Logger", u"Directory", strLog);
        store.WriteProfileString(u"SessionManager", u"Directory", strSessions);
        store.WriteProfileString(u"Diff", u"Directory", strDiffs);
    }
    // Loads the settings and opens the dialog on them, with the form's title.
    void Open(CPelmixSettings::CDriverList fnDrivers = &TwoDrivers)
    {
        // A test may call Open again. The view is built over the dialog and the dialog over the
        // settings, so they go in that order, before the settings object is replaced.
        m_pView.reset();
        m_pDialog.reset();
        m_pSettings = std::make_unique<CPmxSettings>();
        // With no folder stored, the working folder starts out as this home folder and not as the
        // real one of the user; the picker test sees it as the start folder.
        m_pSettings->SetHomeFolder(Home());
        m_pSettings->SetDataFolder(Home());
        m_pSettings->Load();
        m_pDialog = std::make_unique<CPelmixSettings>(nullptr, *m_pSettings, std::move(fnDrivers));
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        // The form's title must be in place before OnInitDialog, which puts the application's name
        // where the %s stands.
        m_pDialog->StoreTitle(u"%s - Settings");
        m_pDialog->OnInitDialog();
    }
    void Type(const CString& strText, UINT nId = CPelmixSettings::IDC_WORKING_FOLDER)
    {
        // The text is stored before the notification, so the handler already finds the new text in
        // the control.
        m_pDialog->StoreText(nId, strText);
        m_pDialog->OnEditChange(nId);
    }
    // Picks the entry of a driver box as the view reports it: the entry, then its text.
    void Choose(UINT nId, int nIndex)
    {
        m_pDialog->StoreCurSel(nId, nIndex);
        m_pDialog->OnSelChange(nId);
        // The index must be one of a listed entry, since the item is read without a range check.
        Type(m_pDialog->GetControl(nId).m_items[nIndex].strText, nId);
    }
    std::vector<std::string> Items(UINT nId) const
    {
        std::vector<std::string> items;
        for (const auto& item : m_pDialog->GetControl(nId).m_items)
            items.push_back(item.strText.ToUtf8());
        return items;
    }
    std::string Edit() const { return m_pDialog->GetDlgItemText(CPelmixSettings::IDC_WORKING_FOLDER).ToUtf8(); }
    // Gives an empty string when there is no file yet. A comparison before and after a step
    // therefore also notices a file that the step created.
    std::string SettingsFileBytes() const
    {
        const std::string strPath = Store().GetFilePath().ToUtf8();
        return std::filesystem::exists(strPath) ? m_folder.ReadBytes(strPath) : std::string();
    }
    // The log, sessions and difference folders, in this order; the expected lists of the tests are
    // built the same way.
    std::vector<std::string> Folders() const
    {
        return {m_pSettings->GetLogFolder().ToUtf8(), m_pSettings->GetSessionsFolder().ToUtf8(),
                m_pSettings->GetDiffDirectory().ToUtf8()};
    }

    // Comes first because the environment guard below builds its path from it. Members are set up
    // in the order of declaration, so XDG_CONFIG_HOME points into the temporary folder before a
    // store is opened.
    CTempFolder m_folder;
    CEnvGuard m_config{"XDG_CONFIG_HOME", m_folder.Path("config").string()};
    CScriptedMessageBox m_boxes;
    // Read while the fixture is being built, thus before an OK in the test can set another driver.
    const CString m_strSavedMSSQLDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
    const CString m_strSavedDB2Driver = CZxDB2DatabaseConnectionInfo::GetOdbcDriver();
    // Settings, dialog and view are declared in the order they depend on each other, so the
    // fixture destroys them from the view back to the settings, as Open does.
    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CPelmixSettings> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
};

TEST_F(CPelmixSettingsTest, TitleNamesTheApplicationAndSkinShowsNoneGreyed)
{
    Open();
    EXPECT_EQ(m_pDialog->GetTitle(), u"Morvale x86 for MSSQL & DB2 - Settings");
    // With no skins to choose from, the box holds one placeholder entry, which is selected
    // although the control is disabled.
    EXPECT_EQ(Items(CPelmixSettings::IDC_SKIN), std::vector<std::string>{"<None>"});
    EXPECT_EQ(m_pDialog->GetCurSel(CPelmixSettings::IDC_SKIN), 0);
    EXPECT_FALSE(m_pDialog->IsControlEnabled(CPelmixSettings::IDC_SKIN));
    EXPECT_FALSE(m_pDialog->IsControlEnabled(CPelmixSettings::IDC_LANGUAGE));
}

struct CLanguageCase
{
    const char* pszName;
    bool bFolder;                       // the language folder exists, with two folders and a file
    const char16_t* pszStored;          // Language/Language2
    std::vector<std::string> items;
    // An index into items, or -1 when the stored name is not among them and nothing is selected.
    int nSelected;
};

class CPelmixSettingsLanguageTest : public CPelmixSettingsTest, public ::testing::WithParamInterface<CLanguageCase>
{
};

TEST_P(CPelmixSettingsLanguageTest, ListsEnglishThenEveryEntryAndSelectsTheStoredOne)
{
    const CLanguageCase& test = GetParam();
    if (test.bFolder)
    {
        std::filesystem::create_directories(m_folder.Path("home/Languages/Deutsch"));
        // The literal is split after \xA7 because a hex escape takes in each hex digit that
        // follows, and the "a" of "ais" is one.
        std::filesystem::create_directories(m_folder.Path("home/Languages/Fran\xC3\xA7" "ais"));
        // A plain file among the folders: the list takes it too, as the expected "notes.txt"
        // shows, so entries are not sorted out by kind.
        m_folder.WriteBytes("home/Languages/notes.txt", "a file");
    }
    // The value must be in the file before Open, which loads the settings from it.
    Store().WriteProfileString(u"Language", u"Language2", test.pszStored);
    Open();
    EXPECT_EQ(Items(CPelmixSettings::IDC_LANGUAGE), test.items);
    EXPECT_EQ(m_pDialog->GetCurSel(CPelmixSettings::IDC_LANGUAGE), test.nSelected);
}

// English has index 0 and stands for the empty name, so a stored "Deutsch" is found at 1.
// "Klingon" is in no entry and gives -1 rather than falling back to English. Without a language
// folder English is the sole entry, and a stored "Deutsch" gives -1 as well.
INSTANTIATE_TEST_SUITE_P(
    Folders, CPelmixSettingsLanguageTest,
    ::testing::Values(
        CLanguageCase{"BuiltIn", true, u"", {"English", "Deutsch", "Fran\xC3\xA7" "ais", "notes.txt"}, 0},
        CLanguageCase{"Stored", true, u"Deutsch", {"English", "Deutsch", "Fran\xC3\xA7" "ais", "notes.txt"}, 1},
        CLanguageCase{"Gone", true, u"Klingon", {"English", "Deutsch", "Fran\xC3\xA7" "ais", "notes.txt"}, -1},
        CLanguageCase{"NoFolder", false, u"Deutsch", {"English"}, -1}),
    [](const ::testing::TestParamInfo<CLanguageCase>& param) { return std::string(param.param.pszName); });

TEST_F(CPelmixSettingsTest, LanguageWhoseFolderHasGoneIsResetToTheBuiltInOneOnOK)
{
    Store().WriteProfileString(u"Language", u"Language2", u"Klingon");
    Open();
    // Nothing is touched before OK. The list has no selection at this point, and that alone counts
    // as a change from "Klingon" to the built-in language, so the message appears.
    m_pDialog->OnCommand(IDOK);
    ASSERT_EQ(m_boxes.GetCount(), 1u);
    EXPECT_EQ(m_boxes.GetBoxes()[0].strText, kLanguageText);
    EXPECT_EQ(m_boxes.GetBoxes()[0].nType, UINT(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(m_boxes.GetBoxes()[0].strCaption, u"Morvale x86 for MSSQL & DB2 2.1.5");
    EXPECT_EQ(m_pSettings->GetLanguageName(), u"");
    // The default "unset" tells a key stored as empty from a key that is missing: an empty text
    // must really have been written.
    EXPECT_EQ(Store().GetProfileString(u"Language", u"Language2", u"unset"), u"");
    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
}

// The message comes once, also when a refused folder made the user press OK twice.
TEST_F(CPelmixSettingsTest, ChangedLanguageIsToldOnceAndStored)
{
    std::filesystem::create_directories(m_folder.Path("home/Languages/Deutsch"));
    Open();
    m_pDialog->StoreCurSel(CPelmixSettings::IDC_LANGUAGE, 1);
    m_pDialog->OnSelChange(CPelmixSettings::IDC_LANGUAGE);
    // An empty folder makes the first OK fail after the language was already changed in the box.
    Type(u"");
    m_pDialog->OnCommand(IDOK);
    // The refused OK must not have taken the language either: the folder is judged before other
    // values are applied.
    EXPECT_EQ(m_pSettings->GetLanguageName(), u"");
    // Nothing was stored, so the home folder is the one already in effect. The second OK therefore
    // has no folder change to tell, and the language message is the one box it adds.
    Type(Home());
    m_pDialog->OnCommand(IDOK);
    EXPECT_EQ(m_boxes.GetTexts(), (std::vector<std::string>{"The working folder \"\" cannot be used: no folder is given.",
                                                    CString(kLanguageText).ToUtf8()}));
    EXPECT_EQ(m_pSettings->GetLanguageName(), u"Deutsch");
    EXPECT_EQ(Store().GetProfileString(u"Language", u"Language2", CString()), u"Deutsch");
}

TEST_F(CPelmixSettingsTest, UnchangedLanguageSaysNothing)
{
    std::filesystem::create_directories(m_folder.Path("home/Languages/Deutsch"));
    // The stored name matches the folder made above, so the box opens on it and OK finds no
    // difference to report.
    Store().WriteProfileString(u"Language", u"Language2", u"Deutsch");
    Open();
    m_pDialog->OnCommand(IDOK);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
    EXPECT_EQ(m_pSettings->GetLanguageName(), u"Deutsch");
}

struct COpeningCase
{
    const char* pszName;
    std::string strLogUnderTemp;    // the stored log folder, under the test's folder
    std::string strShownUnderTemp;
};

class CPelmixSettingsOpeningTest : public CPelmixSettingsTest, public ::testing::WithParamInterface<COpeningCase>
{
};

TEST_P(CPelmixSettingsOpeningTest, EditShowsTheLogFolderWithoutItsTrailingLogFolderOnly)
{
    const COpeningCase& test = GetParam();
    const std::string strTemp = m_folder.GetPath().string();
    // The sessions and difference folders lie apart from the log folder, so the text in the edit
    // can come from the log folder alone.
    StoreFolders(CString(strTemp + test.strLogUnderTemp), CString(strTemp + "/s/"), CString(strTemp + "/d/"));
    Open();
    EXPECT_EQ(Edit(), strTemp + test.strShownUnderTemp);
}

// One "LOG/" is taken off, and just at the end: "/LOG/archive/LOG/" shows as "/LOG/archive/",
// while "/LOG/archive/" and "/logs/orvane/" stay whole.
INSTANTIATE_TEST_SUITE_P(LogFolders, CPelmixSettingsOpeningTest,
                         ::testing::Values(COpeningCase{"Home", "/home/LOG/", "/home/"},
                                           COpeningCase{"InsideAndAtTheEnd", "/LOG/archive/LOG/", "/LOG/archive/"},
                                           COpeningCase{"InsideOnly", "/LOG/archive/", "/LOG/archive/"},
                                           COpeningCase{"OtherName", "/logs/orvane/", "/logs/orvane/"}),
                         [](const ::testing::TestParamInfo<COpeningCase>& param) { return std::string(param.param.pszName); });

TEST_F(CPelmixSettingsTest, UnchangedEditMovesNoFolderAlsoWhenTheyPointElsewhere)
{
    // In the first case the three folders share a parent, in the second they do not. If OK derived
    // the folders again from the edit, the second case would lose "kept/sessions/" and
    // "kept/diffs/" to folders under home.
    const struct
    {
        CString strLog;
        CString strSessions;
        CString strDiffs;
    } cases[] = {
        {Temp("other/LOG/"), Temp("other/Orvane Sessions/"), Temp("other/Orvane Diffs/")},
        // The edit shows the home folder; the sessions and difference folders lie elsewhere.
        {Home() + u"LOG/", Temp("kept/sessions/"), Temp("kept/diffs/")},
    };
    for (const auto& c : cases)
    {
        // Each pass overwrites the three stored folders and opens a new dialog, so the end results
        // below hold this pass alone.
        StoreFolders(c.strLog, c.strSessions, c.strDiffs);
        Open();
        m_pDialog->OnCommand(IDOK);
        EXPECT_EQ(Folders(), (std::vector<std::string>{c.strLog.ToUtf8(), c.strSessions.ToUtf8(), c.strDiffs.ToUtf8()}));
        EXPECT_EQ(Store().GetProfileString(u"SessionManager", u"Directory", CString()), c.strSessions);
        // The message box is shared by both passes and must still be empty, so a message in either
        // of them fails the test.
        EXPECT_EQ(m_boxes.GetCount(), 0u);
        EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
    }
}

struct CMoveCase
{
    const char* pszName;
    std::string strTyped;      // under the test's folder
    // Ends in a slash even where the typed text does not, since the dialog adds a missing one.
    std::string strFolder;     // the working folder taken, under the test's folder
};

class CPelmixSettingsMoveTest : public CPelmixSettingsTest, public ::testing::WithParamInterface<CMoveCase>
{
};

TEST_P(CPelmixSettingsMoveTest, TypedFolderTakesAllThreeFoldersAndIsToldOnce)
{
    const CMoveCase& test = GetParam();
    // The folders start somewhere else, so even "HomeAgain" is a change and brings its message.
    // With nothing stored, typing the home folder would change nothing.
    StoreFolders(Temp("other/LOG/"), Temp("other/Orvane Sessions/"), Temp("other/Orvane Diffs/"));
    Open();
    const std::string strTemp = m_folder.GetPath().string();
    Type(CString(strTemp + test.strTyped));
    m_pDialog->OnCommand(IDOK);

    // With "/home" typed, this becomes the temporary folder plus "/home/", and the log folder
    // expected below ends in "/home/LOG/".
    const std::string strFolder = strTemp + test.strFolder;
    const std::vector<std::string> expected = {strFolder + "LOG/", strFolder + "Orvane Sessions/",
                                               strFolder + "Orvane Diffs/"};
    // The three folders follow the typed one under fixed names, whatever their earlier places
    // were.
    EXPECT_EQ(Folders(), expected);
    // The console, a scheduled run and the next start read them from the file.
    const CSettingsStore store = Store();
    EXPECT_EQ(store.GetProfileString(u"Logger", u"Directory", CString()).ToUtf8(), expected[0]);
    EXPECT_EQ(store.GetProfileString(u"SessionManager", u"Directory", CString()).ToUtf8(), expected[1]);
    EXPECT_EQ(store.GetProfileString(u"Diff", u"Directory", CString()).ToUtf8(), expected[2]);
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{
                              "The working folder is now \"" + strFolder + "\".\n"
                              "Sessions are listed and saved there from now on, and the next run writes its log and "
                              "difference scripts under it.\n"
                              "Saved sessions and logs stay where they are: nothing is moved."});
    // The next start needs its sessions folder.
    EXPECT_TRUE(std::filesystem::is_directory(expected[1]));
    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
}

INSTANTIATE_TEST_SUITE_P(Folders, CPelmixSettingsMoveTest,
                         ::testing::Values(CMoveCase{"HomeAgain", "/home/", "/home/"},
                                           CMoveCase{"WithoutSlash", "/home", "/home/"},
                                           CMoveCase{"ToBeMade", "/new/deeper", "/new/deeper/"}),
                         [](const ::testing::TestParamInfo<CMoveCase>& param) { return std::string(param.param.pszName); });

TEST_F(CPelmixSettingsTest, FolderToBeMadeIsMadePrivateWithItsParents)
{
    Open();
    Type(Temp("new/deeper/"));
    m_pDialog->OnCommand(IDOK);
    for (const char* pszFolder : {"new", "new/deeper", "new/deeper/Orvane Sessions"})
    {
        // Zeroed at first, and the assertion below stops the test if stat fails, so a missing
        // folder is reported as such and not as a wrong mode.
        struct stat info {};
        ASSERT_EQ(::stat(m_folder.Path(pszFolder).c_str(), &info), 0) << pszFolder;
        // The mask 07777 keeps the permission bits with the set-id and sticky bits and drops the
        // file type. An exact 0700 means that group and others have no access; folders made with
        // mode 0777 under the common umask 022 would show 0755.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << pszFolder;
    }
}

// The typed text comes from a function because the temporary folder does not exist yet when the
// cases are listed; the test passes it in at run time.
struct CRefusalCase
{
    const char* pszName;
    // The typed text, made from the test's folder.
    std::string (*pfnTyped)(const std::string& strTemp);
    // The cause after "cannot be used: ".
    std::string strCause;
};

class CPelmixSettingsRefusalTest : public CPelmixSettingsTest, public ::testing::WithParamInterface<CRefusalCase>
{
};

TEST_P(CPelmixSettingsRefusalTest, RefusedFolderIsNamedWithItsCauseAndNothingChanges)
{
    const CRefusalCase& test = GetParam();
    const std::string strTemp = m_folder.GetPath().string();
    // A plain file for two of the cases: one names it as the folder, the other asks for a folder
    // below it.
    m_folder.WriteBytes("plain", "a file");
    // Stored as 1 and unticked below, so a refused OK that had already taken the other controls
    // would show up as 0 in the settings or as changed bytes in the file.
    Store().WriteProfileInt(u"Common", u"ConfirmExit", 1);
    Open();
    // Taken after Open, so that the comparison at the end covers just the typing, the unticking
    // and the refused OK.
    const std::string strBefore = SettingsFileBytes();
    const std::vector<std::string> folders = Folders();
    const std::string strTyped = test.pfnTyped(strTemp);
    Type(CString(strTyped));
    m_pDialog->SetCheck(CPelmixSettings::IDC_CONFIRM_EXIT, 0);
    m_pDialog->OnCommand(IDOK);

    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"The working folder \"" + strTyped + "\" cannot be used: " + test.strCause});
    EXPECT_EQ(m_boxes.GetBoxes()[0].nType, UINT(MB_OK | MB_ICONEXCLAMATION));
    // No end result means that the dialog stays open; the focus goes back to the folder edit so
    // the text can be corrected.
    EXPECT_TRUE(m_pView->m_endResults.empty());
    EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{CPelmixSettings::IDC_WORKING_FOLDER});
    EXPECT_EQ(Folders(), folders);
    EXPECT_EQ(m_pSettings->GetConfirmExit(), 1);
    EXPECT_EQ(SettingsFileBytes(), strBefore);
}

// The causes run from the text alone (empty, relative) to what the file system answers. In
// "BelowAFile" the parent is a plain file, hence "Not a directory". "NotWritable" expects the same
// cause from either folder that UnwritableFolder may return, as root or as another user.
INSTANTIATE_TEST_SUITE_P(
    Folders, CPelmixSettingsRefusalTest,
    ::testing::Values(
        CRefusalCase{"Empty", [](const std::string&) { return std::string(); }, "no folder is given."},
        CRefusalCase{"Relative", [](const std::string&) { return std::string("work/"); },
                     "it is not a full path; a full path starts with \"/\"."},
        CRefusalCase{"AFile", [](const std::string& strTemp) { return strTemp + "/plain/"; },
                     "it exists but is not a folder."},
        CRefusalCase{"BelowAFile", [](const std::string& strTemp) { return strTemp + "/plain/sub/"; },
                     "it does not exist and cannot be created (Not a directory)."},
        CRefusalCase{"NotWritable", &UnwritableFolder,
                     "nothing can be written in it (Permission denied)."}),
    [](const ::testing::TestParamInfo<CRefusalCase>& param) { return std::string(param.param.pszName); });

struct CSwitchCase
{
    const char* pszName;
    int nStored;
};

class CPelmixSettingsSwitchTest : public CPelmixSettingsTest, public ::testing::WithParamInterface<CSwitchCase>
{
};

// Each box shows its value, and what OK takes is in the file for a second store, as the
// console runner opens it.
TEST_P(CPelmixSettingsSwitchTest, BoxesShowTheStoredValuesAndOKWritesThemAtOnce)
{
    // Ties each check box to the section and key it is stored under. A new switch needs a row here
    // to be covered by the loops below.
    const struct
    {
        UINT nId;
        const char16_t* pszSection;
        const char16_t* pszName;
    } boxes[] = {
        {CPelmixSettings::IDC_CONFIRM_EXIT, u"Common", u"ConfirmExit"},
        {CPelmixSettings::IDC_AUTO_LOAD, u"SessionManager", u"AutoLoad"},
        {CPelmixSettings::IDC_LOG_SAVED_EACH_COMMIT, u"SessionManager", u"LogSavedEachCommit"},
        {CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW, u"SessionManager", u"HideCommandLineWindow"},
        {CPelmixSettings::IDC_SKIP_READ_DEST_STRUCTURE, u"SessionManager", u"SkipReadDestStructure"},
    };
    const int nStored = GetParam().nStored;
    for (const auto& box : boxes)
        Store().WriteProfileInt(box.pszSection, box.pszName, nStored);
    Open();
    for (const auto& box : boxes)
    {
        EXPECT_EQ(m_pDialog->GetCheck(box.nId), nStored) << box.nId;
        // Flips the value, 0 to 1 or 1 to 0, so each key must change in the file and a box that
        // was not written is noticed.
        m_pDialog->StoreCheck(box.nId, 1 - nStored);
        m_pDialog->OnCommand(box.nId);
    }
    m_pDialog->OnCommand(IDOK);
    const CSettingsStore console = Store();
    // The default of -1 is neither of the two stored values, so a missing key fails the comparison
    // as well.
    for (const auto& box : boxes)
        EXPECT_EQ(console.GetProfileInt(box.pszSection, box.pszName, -1), 1 - nStored) << box.nId;
    EXPECT_EQ(m_pSettings->GetHideCommandLineWindow(), 1 - nStored);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, CPelmixSettingsSwitchTest,
                         ::testing::Values(CSwitchCase{"AllOff", 0}, CSwitchCase{"AllOn", 1}),
                         [](const ::testing::TestParamInfo<CSwitchCase>& param) { return std::string(param.param.pszName); });

TEST_F(CPelmixSettingsTest, CancelWritesAndChangesNothing)
{
    std::filesystem::create_directories(m_folder.Path("home/Languages/Deutsch"));
    Open();
    // Read once the dialog is open, so a write during loading would not be blamed on Cancel.
    const std::string strBefore = SettingsFileBytes();
    const std::vector<std::string> folders = Folders();
    // One change of each kind follows: a list choice, a check box, a folder and a driver. Each has
    // its own check after Cancel.
    m_pDialog->StoreCurSel(CPelmixSettings::IDC_LANGUAGE, 1);
    m_pDialog->StoreCheck(CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW, 1);
    Type(Temp("elsewhere"));
    Type(u"SQLite3", CPelmixSettings::IDC_MSSQL_DRIVER);
    m_pDialog->OnCommand(IDCANCEL);
    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDCANCEL});
    EXPECT_EQ(SettingsFileBytes(), strBefore);
    EXPECT_EQ(Folders(), folders);
    EXPECT_EQ(m_pSettings->GetHideCommandLineWindow(), 0);
    EXPECT_EQ(m_pSettings->GetLanguageName(), u"");
    // A folder that is typed but not confirmed must not be made either, though OK would create it.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("elsewhere")));
    EXPECT_EQ(m_pSettings->GetOdbcDriverMSSQL(), u"");
    // The driver in use is static and not part of the settings object, so it is checked on its
    // own.
    EXPECT_EQ(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver(), m_strSavedMSSQLDriver);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

// The values stay applied for this run of the program, which writes them again as it ends.
TEST_F(CPelmixSettingsTest, FailedSaveNamesTheFileAndTheCauseAndKeepsTheValues)
{
    // The settings folder would have to be made inside this one, which refuses it, so saving fails
    // while the dialog itself works normally.
    const std::string strConfig = UnwritableFolder(m_folder.GetPath().string());
    // Takes the place of the fixture's value for this test, and must come before Open. The closing
    // slash is cut off here, since the expected file path below is joined to strConfig, which
    // still has it.
    CEnvGuard blocked("XDG_CONFIG_HOME", strConfig.substr(0, strConfig.size() - 1));
    Open();
    m_pDialog->StoreCheck(CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW, 1);
    m_pDialog->OnCommand(IDOK);
    const std::string strFile = strConfig + "Halvern Technologies/Morvale x86 for MSSQL & DB2.conf";
    // Stops the test when there is no box, because the text is taken from the first entry below.
    ASSERT_EQ(m_boxes.GetCount(), 1u);
    const std::string strText = m_boxes.GetTexts()[0];
    // Position 0 means that the message begins with this text, file path included; the system's
    // cause follows and is looked for separately.
    EXPECT_EQ(strText.find("The settings cannot be saved to \"" + strFile + "\": "), 0u) << strText;
    // The system's own words: sysfs gives root no folder at all.
    EXPECT_NE(strText.find(::geteuid() == 0 ? "Operation not permitted" : "Permission denied"), std::string::npos)
        << strText;
    EXPECT_NE(strText.find("\nThey are in effect now, and are saved again when the program ends."), std::string::npos)
        << strText;
    EXPECT_EQ(m_pSettings->GetHideCommandLineWindow(), 1);
    // A failed save does not keep the dialog open, unlike a refused folder: it ends with IDOK.
    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
}

TEST_F(CPelmixSettingsTest, FolderButtonPutsThePickedFolderWithItsSlashIntoTheEdit)
{
    Open();
    std::vector<std::string> asked;
    CString strAnswer = u"/srv/orvane data";
    // The function captures by reference, so changing strAnswer later gives the next call another
    // answer. The title and the start folder are joined with "|" to check both at once.
    m_pView->m_fnPickFolder = [&](const CString& strTitle, const CString& strStart) {
        asked.push_back(strTitle.ToUtf8() + "|" + strStart.ToUtf8());
        return strAnswer;
    };
    m_pDialog->OnCommand(CPelmixSettings::IDC_BROWSE);
    // The picker starts at the folder shown in the edit, which is the home folder because none was
    // stored.
    EXPECT_EQ(asked, std::vector<std::string>{"Open folder|" + Home().ToUtf8()});
    EXPECT_EQ(Edit(), "/srv/orvane data/");
    // A cancelled picker leaves the edit.
    strAnswer = CString();
    m_pDialog->OnCommand(CPelmixSettings::IDC_BROWSE);
    EXPECT_EQ(Edit(), "/srv/orvane data/");
}

struct CDriverCase
{
    const char* pszName;
    std::vector<CString> installed;
    const char16_t* pszStoredMSSQL;   // ODBC/MSSQLDriver, null: none stored
    const char16_t* pszStoredDB2;     // ODBC/DB2Driver, null: none stored
    // One list for both boxes, since each offers the same installed drivers whatever its backend.
    std::vector<std::string> items;
    std::string strShownMSSQL;
    // The index of the entry that matches the shown name, or -1 when the name is not in the list
    // and stands in the edit alone.
    int nChosenMSSQL;
    std::string strShownDB2;
    int nChosenDB2;
};

class CPelmixSettingsDriverTest : public CPelmixSettingsTest, public ::testing::WithParamInterface<CDriverCase>
{
};

// Each box lists the installed drivers and shows the setting (the backend's default when there is
// none), chosen in the list when installed; OK without a change keeps the setting as it was, and
// the next connection goes through the driver shown.
TEST_P(CPelmixSettingsDriverTest, BoxesListTheInstalledDriversShowTheSettingAndKeepIt)
{
    const CDriverCase& test = GetParam();
    // A null pointer writes no key at all, which differs from storing an empty text: the box must
    // then show the backend's default.
    if (test.pszStoredMSSQL != nullptr)
        Store().WriteProfileString(u"ODBC", u"MSSQLDriver", test.pszStoredMSSQL);
    if (test.pszStoredDB2 != nullptr)
        Store().WriteProfileString(u"ODBC", u"DB2Driver", test.pszStoredDB2);
    // Copied into the function, which therefore does not depend on the parameter object.
    const std::vector<CString> installed = test.installed;
    Open([installed] { return installed; });

    EXPECT_EQ(Items(CPelmixSettings::IDC_MSSQL_DRIVER), test.items);
    EXPECT_EQ(Items(CPelmixSettings::IDC_DB2_DRIVER), test.items);
    EXPECT_EQ(m_pDialog->GetDlgItemText(CPelmixSettings::IDC_MSSQL_DRIVER).ToUtf8(), test.strShownMSSQL);
    EXPECT_EQ(m_pDialog->GetCurSel(CPelmixSettings::IDC_MSSQL_DRIVER), test.nChosenMSSQL);
    EXPECT_EQ(m_pDialog->GetDlgItemText(CPelmixSettings::IDC_DB2_DRIVER).ToUtf8(), test.strShownDB2);
    EXPECT_EQ(m_pDialog->GetCurSel(CPelmixSettings::IDC_DB2_DRIVER), test.nChosenDB2);

    m_pDialog->OnCommand(IDOK);
    // Returned when the key is missing. For a case with nothing stored the checks below expect an
    // empty text and not "(none)", so OK writes the key as empty and leaves the default name shown
    // in the box out of the file.
    const CString strNone = u"(none)";
    const CSettingsStore console = Store();
    EXPECT_EQ(console.GetProfileString(u"ODBC", u"MSSQLDriver", strNone),
              test.pszStoredMSSQL != nullptr ? CString(test.pszStoredMSSQL) : CString());
    EXPECT_EQ(console.GetProfileString(u"ODBC", u"DB2Driver", strNone),
              test.pszStoredDB2 != nullptr ? CString(test.pszStoredDB2) : CString());
    // The connection classes hold the full name, default included: with an empty key the MSSQL
    // side still uses "ODBC Driver 18 for SQL Server".
    EXPECT_EQ(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver().ToUtf8(), test.strShownMSSQL);
    EXPECT_EQ(CZxDB2DatabaseConnectionInfo::GetOdbcDriver().ToUtf8(), test.strShownDB2);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

// The cases without drivers have an empty list and -1 for both boxes, yet a name is shown: the
// default or the stored one. "StoredNotInstalled" keeps its stored name beside a filled list, so
// an unknown driver is neither replaced nor added to the entries.
INSTANTIATE_TEST_SUITE_P(
    Lists, CPelmixSettingsDriverTest,
    ::testing::Values(
        CDriverCase{"NoneInstalledNoneStored", {}, nullptr, nullptr, {}, "ODBC Driver 18 for SQL Server", -1,
                    "IBM DB2 ODBC DRIVER", -1},
        CDriverCase{"NoneInstalled", {}, u"FreeTDS", u"DB2 CLI", {}, "FreeTDS", -1, "DB2 CLI", -1},
        CDriverCase{"StoredNotInstalled", {u"SQLite3", u"PostgreSQL Unicode"}, u"ODBC Driver 17 for SQL Server",
                    nullptr, {"SQLite3", "PostgreSQL Unicode"}, "ODBC Driver 17 for SQL Server", -1,
                    "IBM DB2 ODBC DRIVER", -1},
        // unixODBC finds a driver whatever the case of its name: the entry is chosen, the
        // setting's own text is kept.
        CDriverCase{"StoredInstalled", {u"SQLite3", u"PostgreSQL Unicode"}, u"sqlite3", u"PostgreSQL Unicode",
                    {"SQLite3", "PostgreSQL Unicode"}, "sqlite3", 0, "PostgreSQL Unicode", 1}),
    [](const ::testing::TestParamInfo<CDriverCase>& param) { return std::string(param.param.pszName); });

TEST_F(CPelmixSettingsTest, ChosenAndTypedDriversAreSavedAndTakenByTheNextConnection)
{
    Open();
    // Entry 0 of the drivers that Open gives by default is "SQLite3". The other box gets a typed
    // name that is in no list, with blanks around it.
    Choose(CPelmixSettings::IDC_MSSQL_DRIVER, 0);
    Type(u"  IBM DB2 CLI Driver  ", CPelmixSettings::IDC_DB2_DRIVER);
    m_pDialog->OnCommand(IDOK);

    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
    EXPECT_EQ(m_pSettings->GetOdbcDriverMSSQL(), u"SQLite3");
    // The blanks typed at both ends are cut off before the name is kept, and the inner ones stay.
    EXPECT_EQ(m_pSettings->GetOdbcDriverDB2(), u"IBM DB2 CLI Driver");
    // The console and the next start read them from the file.
    const CSettingsStore console = Store();
    EXPECT_EQ(console.GetProfileString(u"ODBC", u"MSSQLDriver", CString()), u"SQLite3");
    EXPECT_EQ(console.GetProfileString(u"ODBC", u"DB2Driver", CString()), u"IBM DB2 CLI Driver");
    EXPECT_EQ(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver(), u"SQLite3");
    EXPECT_EQ(CZxDB2DatabaseConnectionInfo::GetOdbcDriver(), u"IBM DB2 CLI Driver");
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

// Clearing a box gives the setting back to the backend's default, at once as well.
TEST_F(CPelmixSettingsTest, ClearedDriverBoxBringsTheDefaultBack)
{
    Store().WriteProfileString(u"ODBC", u"MSSQLDriver", u"FreeTDS");
    Open();
    // Puts "FreeTDS" into use first. Otherwise the default expected at the end could have been
    // there from the start, and the test would prove nothing.
    m_pSettings->ApplyOdbcDrivers();
    ASSERT_EQ(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver(), u"FreeTDS");
    // A single blank counts as cleared: trimmed, it leaves the empty text that stands for the
    // default.
    Type(u" ", CPelmixSettings::IDC_MSSQL_DRIVER);
    m_pDialog->OnCommand(IDOK);
    EXPECT_EQ(Store().GetProfileString(u"ODBC", u"MSSQLDriver", u"(none)"), u"");
    EXPECT_EQ(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver(), u"ODBC Driver 18 for SQL Server");
}

// A driver manager that cannot be asked leaves the lists empty and says so; the setting is shown,
// and a name can still be typed.
TEST_F(CPelmixSettingsTest, DriverListThatCannotBeReadIsToldAndANameCanStillBeTyped)
{
    Store().WriteProfileString(u"ODBC", u"MSSQLDriver", u"FreeTDS");
    // The return type is written out because a body that just throws would be deduced as void,
    // which does not fit a function that returns a list.
    Open([]() -> std::vector<CString> { throw std::runtime_error("[unixODBC] the driver manager is gone"); });
    // One message for two boxes: the failure is told once, with the error's own words in the
    // middle. The dialog opens all the same.
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"The installed ODBC drivers cannot be listed: [unixODBC] the "
                                                           "driver manager is gone\nA driver's name can still be typed."});
    EXPECT_EQ(m_boxes.GetBoxes()[0].nType, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(Items(CPelmixSettings::IDC_MSSQL_DRIVER).empty());
    EXPECT_EQ(m_pDialog->GetDlgItemText(CPelmixSettings::IDC_MSSQL_DRIVER), u"FreeTDS");
    // The name goes through the normal path to the file, so an empty list does not limit what OK
    // takes.
    Type(u"SQLite3", CPelmixSettings::IDC_DB2_DRIVER);
    m_pDialog->OnCommand(IDOK);
    EXPECT_EQ(Store().GetProfileString(u"ODBC", u"DB2Driver", CString()), u"SQLite3");
}
} // namespace
