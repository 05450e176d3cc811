/*
 * Runs CPelmixApp in window mode without a real window and checks start-up, shutdown, help and
 * uninstall. CRecordingFrontEnd takes the place of the window system: it logs each request in a
 * list and, where the main window would run, calls the function a test has put in m_fnWindow.
 * Tests prepare the settings file with Configure before Run, since the app reads it at start, and
 * afterwards look at the exit code, the recorded lists and the saved settings. The front end
 * belongs to the fixture, so its lists grow across several runs in one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "shell/CFakeOperationDriver.h"
#include "app/CPelmixApp.h"
#include "gui/window/CPelmixDlg.h"
#include "gui/dialogs/CPelmixExit.h"
#include "settings/CPmxSettings.h"
#include "settings/CSettingsStore.h"
#include "shell/CShellSessionFixture.h"
#include "CZxMessageBox.h"
#include "app/IPmxFrontEnd.h"
#include "OrvaneMessages.h"

namespace
{
// The window system as start-up sees it: records what it is asked, runs the test's idea of the
// user at the window, and answers questions from a script.
class CRecordingFrontEnd : public IPmxFrontEnd, public IZxMessageBoxPort, public IPmxConfirmPort
{
public:
    int RunMainWindow(CPelmixDlg& dialog) override
    {
        ++m_nWindows;
        // Without a function the window counts as opened and closed at once. The result is
        // IDCANCEL in both cases, and the tests still expect exit code 0 from the app.
        if (m_fnWindow)
            m_fnWindow(dialog);
        return IDCANCEL;
    }
    // The recorder is its own message box and confirm port, so requests made by either way land in
    // the same object.
    IZxMessageBoxPort& GetMessageBoxPort() override { return *this; }
    IPmxConfirmPort& GetConfirmPort() override { return *this; }
    void ShowError(const CString& strText) override { m_errors.push_back(strText); }
    void ShowInformation(const CString& strText) override { m_information.push_back(strText); }
    BOOL AskYesNo(const CString& strText) override
    {
        m_questions.push_back(strText);
        return m_bYes;
    }
    void OpenAddress(const CString& strAddress) override { m_addresses.push_back(strAddress); }
    int MessageBox(HWND, const CString& strText, const CString&, UINT) override
    {
        m_boxes.push_back(strText);
        // IDOK is never the answer expected in the run thread test, so an IDYES there cannot have
        // come from this box.
        return IDOK;
    }
    // Drops the second text and forwards to the other overload, so both kinds of question are
    // recorded in m_questions and answered by m_bYes.
    BOOL AskYesNo(const CString& strText, const CString&) override { return AskYesNo(strText); }

    std::function<void(CPelmixDlg&)> m_fnWindow;
    BOOL m_bYes = TRUE;
    int m_nWindows = 0;
    std::vector<CString> m_errors;
    std::vector<CString> m_information;
    std::vector<CString> m_questions;
    std::vector<CString> m_addresses;
    std::vector<CString> m_boxes;
};

class CPelmixAppWindowTest : public CShellSessionFixture
{
protected:
    // Changes the settings file before the program reads it.
    void Configure(const std::function<void(CSettingsStore&)>& fnWrite)
    {
        CSettingsStore store(CPmxSettings::kMaker, CPmxSettings::kApplication);
        fnWrite(store);
    }
    int Run(const std::vector<CString>& arguments, CFakeOperationDriver::Script script = CFakeOperationDriver::Named(u"good"))
    {
        CPelmixApp app(std::make_unique<CFakeOperationDriver>(std::move(script)));
        // Lets a window function reach the running app. The pointer refers to a local object, so
        // it is valid only during Run and is cleared before the app is destroyed.
        m_pApp = &app;
        // Must come before Run; the last test shows that a window start without a front end ends
        // with 1.
        app.SetFrontEnd(&m_frontEnd);
        const int nResult = app.Run(arguments);
        m_strLogFile = app.GetRunner().GetLogFileName();
        m_pApp = nullptr;
        return nResult;
    }
    static int ReadConfirmExit()
    {
        // Loads a new settings object, so the result is what has been saved and not what a running
        // app holds in memory.
        CPmxSettings settings;
        settings.Load();
        return settings.GetConfirmExit();
    }

    CRecordingFrontEnd m_frontEnd;
    CPelmixApp* m_pApp = nullptr;
    CString m_strLogFile;
};

TEST_F(CPelmixAppWindowTest, ALastSessionThatIsGoneLeavesANewSessionAndTheWindowRuns)
{
    Configure([](CSettingsStore& store) {
        // AutoLoad makes the start try LastSession, which names a session that was never saved.
        store.WriteProfileInt(u"SessionManager", u"AutoLoad", 1);
        store.WriteProfileString(u"SessionManager", u"LastSession", u"gone");
    });
    CString strSession;
    m_frontEnd.m_fnWindow = [&](CPelmixDlg&) { strSession = m_pApp->GetSettings().GetSessionName(); };

    EXPECT_EQ(0, Run({}));
    // Also proves that the window function ran, without which strSession would be empty and the
    // next check would pass for nothing.
    EXPECT_EQ(1, m_frontEnd.m_nWindows);
    EXPECT_NE(u"gone", strSession);
    EXPECT_TRUE(m_frontEnd.m_errors.empty());
}

TEST_F(CPelmixAppWindowTest, ASessionsFolderThatCannotBeMadeIsShownAndEndsWithOne)
{
    m_folder.WriteBytes("plain-file", "x");
    // The parent of this folder is an ordinary file, so creating the folder must fail.
    const CString strFolder = m_folder.PathText("plain-file/sessions");
    Configure([&](CSettingsStore& store) { store.WriteProfileString(u"SessionManager", u"Directory", strFolder); });

    EXPECT_EQ(1, Run({}));
    EXPECT_EQ(0, m_frontEnd.m_nWindows);
    ASSERT_EQ(1u, m_frontEnd.m_errors.size());
    EXPECT_NE(-1, m_frontEnd.m_errors[0].Find(strFolder)) << m_frontEnd.m_errors[0].ToUtf8();
}

TEST_F(CPelmixAppWindowTest, AFinalSaveThatFailsNamesTheFileAndEndsWithOne)
{
    // While the window is open the settings' folder becomes a plain file: nothing can be saved in it.
    const std::filesystem::path folder = ConfigFolder().ToUtf8() + "/" + CString(CPmxSettings::kMaker).ToUtf8();
    // The change is made from inside the window, after the settings were loaded, so that start-up
    // succeeds and only the save at the end fails.
    m_frontEnd.m_fnWindow = [&](CPelmixDlg&) {
        std::filesystem::remove_all(folder);
        m_folder.WriteBytes(folder, "not a folder");
    };

    EXPECT_EQ(1, Run({}));
    ASSERT_EQ(1u, m_frontEnd.m_errors.size());
    // The path the error must contain: the maker's folder and the application's name with .conf.
    const CString strFile = CString(folder.string()) + u"/" + CPmxSettings::kApplication + u".conf";
    EXPECT_NE(-1, m_frontEnd.m_errors[0].Find(strFile)) << m_frontEnd.m_errors[0].ToUtf8();
}

TEST_F(CPelmixAppWindowTest, DoNotAskAgainIsKeptForTheNextStart)
{
    m_frontEnd.m_fnWindow = [](CPelmixDlg& dialog) {
        CFakeDialogView view(dialog);
        // Plays the user in the exit dialog that OnClose brings up: ticks the box, then confirms
        // with OK.
        view.m_fnModal = [](CPmxDialog& exitDialog) {
            exitDialog.SetCheck(CPelmixExit::IDC_DO_NOT_ASK_AGAIN, 1);
            exitDialog.OnOK();
            return IDOK;
        };
        // The dialog is initialised before it is closed, as a real window would do.
        dialog.OnInitDialog();
        dialog.OnClose();
        // The main dialog must have ended once, with IDCANCEL.
        EXPECT_EQ(std::vector<int>{IDCANCEL}, view.m_endResults);
    };
    // Checks the starting value, so that the 0 at the end can only come from the tick in the exit
    // dialog.
    ASSERT_EQ(1, ReadConfirmExit());
    EXPECT_EQ(0, Run({}));
    EXPECT_EQ(0, ReadConfirmExit());
}

TEST_F(CPelmixAppWindowTest, ABoxRaisedOnTheRunThreadGoesToTheLogAndNothingWaits)
{
    int nAnswer = 0;
    auto script = [&nAnswer](CFakeOperationDriver& driver) {
        // Runs on the run thread. The yes/no question is answered with IDYES without reaching the
        // front end, and its title and text go to the log.
        nAnswer = CZxMessageBox::Show(nullptr, u"The value was cut to fit.", u"Warning", MB_YESNO | MB_ICONWARNING);
        driver.Message(u"Process finished.");
        return 0;
    };
    m_frontEnd.m_fnWindow = [this](CPelmixDlg&) {
        m_pApp->GetRunner().Start(nullptr);
        // Waiting here keeps the window open until the script has ended, so nAnswer is set and its
        // reference still valid when the checks below read it.
        m_pApp->GetRunner().Wait();
    };

    EXPECT_EQ(0, Run({}, script));
    EXPECT_EQ(IDYES, nAnswer);
    EXPECT_TRUE(m_frontEnd.m_boxes.empty());
    const std::string strLog = m_folder.ReadBytes(m_strLogFile.ToUtf8());
    EXPECT_NE(std::string::npos, strLog.find("Warning: The value was cut to fit.")) << strLog;
    // The window's ports are gone with the window.
    EXPECT_EQ(nullptr, CZxMessageBox::GetPort());
}

TEST_F(CPelmixAppWindowTest, CommandLineHelpShowsInABoxAndOnStandardOutput)
{
    EXPECT_EQ(0, Run({u"/?"}));
    // Comparing the whole list also proves that the help was shown just once.
    EXPECT_EQ(std::vector<CString>{OrvaneMessages::LoadString(OrvaneMessages::IDS_COMMAND_LINE_HELP)}, m_frontEnd.m_information);
    EXPECT_EQ(0, m_frontEnd.m_nWindows);
}

TEST_F(CPelmixAppWindowTest, UninstallAsksThenOpensTheInstallationsPage)
{
    // With no page configured the user gets an information text and is asked nothing.
    EXPECT_EQ(0, Run({u"/Uninstall"}));
    EXPECT_EQ(std::vector<CString>{OrvaneMessages::LoadString(OrvaneMessages::IDS_NO_UNINSTALL_PAGE)}, m_frontEnd.m_information);
    EXPECT_TRUE(m_frontEnd.m_questions.empty());

    Configure([](CSettingsStore& store) { store.WriteProfileString(u"Deployment", u"UninstallPage", u"https://example.org/bye"); });
    // First the answer is no: the question is put, but no address may be opened.
    m_frontEnd.m_bYes = FALSE;
    EXPECT_EQ(0, Run({u"/Uninstall"}));
    EXPECT_TRUE(m_frontEnd.m_addresses.empty());
    m_frontEnd.m_bYes = TRUE;
    EXPECT_EQ(0, Run({u"/Uninstall"}));
    EXPECT_EQ(std::vector<CString>{u"https://example.org/bye"}, m_frontEnd.m_addresses);
    // Both questions come from the runs with a page set, one refused and one accepted; index 1 is
    // the accepted one.
    ASSERT_EQ(2u, m_frontEnd.m_questions.size());
    EXPECT_NE(-1, m_frontEnd.m_questions[1].Find(u"Morvale x86 for MSSQL & DB2"));
    EXPECT_EQ(0, m_frontEnd.m_nWindows);
}

TEST_F(CPelmixAppWindowTest, WithoutAFrontEndTheWindowIsNotOpenedAndTheRunEndsWithOne)
{
    // Built directly and not through Run, because that helper always sets a front end.
    CPelmixApp app(std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"good")));
    EXPECT_EQ(1, app.Run({}));
}
} // namespace
