#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "CConsoleWriter.h"
#include "CPipeController.h"
#include "process/CProcess.h"
#include "settings/CSettingsStore.h"
#include "shell/CShellSessionFixture.h"
#include "CTempFolder.h"

namespace
{
constexpr char16_t kApplication[] = u"Morvale x86 for MSSQL & DB2";

// The console runner end to end: Orvane_Cons under an empty environment (no display, no
// locale, no runtime folder) starts the stand-in program, which runs saved sessions of the test
// kind with a scripted driver.
class CConsoleRunTest : public CShellSessionFixture
{
protected:
    struct CRun
    {
        int nExitCode = 0;
        std::string strOutput;
        // Only when the test keeps standard error apart (m_bSplitErrors).
        std::string strErrors;
    };

    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        SetProgramFolder(CString(ORVANE_STANDIN_DIR));
    }
    void SetProgramFolder(const CString& strFolder) const
    {
        CSettingsStore(u"Halvern Technologies", kApplication).WriteProfileString(u"Common", u"HomeDir", strFolder);
    }
    // Starts the console with the arguments, its output going to a file.
    void Start(CProcess& process, const std::vector<std::string>& arguments) const
    {
        std::string strCommand = "exec env -i HOME='" + m_folder.Path("h").string() + "' PATH=/usr/bin:/bin "
                                 + m_strEnvironment + " '" + m_strConsole + "'";
        for (const std::string& strArgument : arguments)
            strCommand += " '" + strArgument + "'";
        strCommand += " > '" + m_folder.Path("out").string() + "'";
        strCommand += m_bSplitErrors ? " 2> '" + m_folder.Path("err").string() + "'" : std::string(" 2>&1");
        process.Start(u"/bin/sh", {u"-c", CString(strCommand)}, CString());
    }
    CRun Finish(CProcess& process) const
    {
        EXPECT_TRUE(process.Wait(60000)) << "the console did not end";
        if (process.IsRunning())
            process.Kill();
        return {process.GetExitCode(), m_folder.ReadBytes("out"), m_bSplitErrors ? m_folder.ReadBytes("err") : std::string()};
    }
    CRun RunConsole(const std::vector<std::string>& arguments) const
    {
        CProcess process;
        Start(process, arguments);
        return Finish(process);
    }
    // Waits until the output holds the text.
    bool WaitForOutput(const std::string& strText) const
    {
        for (int i = 0; i < 1000; ++i)
        {
            if (std::filesystem::exists(m_folder.Path("out")) && m_folder.ReadBytes("out").find(strText) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void Interrupt(const CProcess& process) const { ::kill(process.GetProcessId(), SIGINT); }
    // A program in the folder that keeps its process id in "pid" and waits.
    CString WriteWaitingProgram(const std::string& strFolder) const
    {
        std::filesystem::create_directories(m_folder.Path(strFolder));
        m_folder.WriteBytes(strFolder + "/Orvane",
                            "#!/bin/sh\necho $$ > '" + m_folder.Path("pid").string() + "'\nexec sleep 30\n");
        ::chmod(m_folder.Path(strFolder + "/Orvane").c_str(), 0700);
        return m_folder.PathText(strFolder) + u"/";
    }
    // A copy of the console in the folder, which from now on is the console run; with bProgram,
    // beside it the program (the stand-in), as both are installed.
    void InstallConsole(const std::string& strFolder, bool bProgram)
    {
        std::filesystem::create_directories(m_folder.Path(strFolder));
        m_strConsole = m_folder.Path(strFolder + "/Orvane_Cons").string();
        std::filesystem::copy_file(ORVANE_CONS_PATH, m_strConsole);
        ::chmod(m_strConsole.c_str(), 0700);
        if (!bProgram)
            return;
        m_folder.WriteBytes(strFolder + "/Orvane", "#!/bin/sh\nexec '" ORVANE_STANDIN_DIR "Orvane' \"$@\"\n");
        ::chmod(m_folder.Path(strFolder + "/Orvane").c_str(), 0700);
    }
    // The ways the program's folder is not set: an empty text, a value of the other kind, or
    // no settings file at all, as before the program's first start.
    enum class EUnset { EmptyText, OtherKind, NoSettingsFile };
    void UnsetProgramFolder(EUnset nHow) const
    {
        CSettingsStore store(u"Halvern Technologies", kApplication);
        if (nHow == EUnset::EmptyText)
            store.WriteProfileString(u"Common", u"HomeDir", CString());
        else if (nHow == EUnset::OtherKind)
            store.WriteProfileInt(u"Common", u"HomeDir", 0);
        else
            std::filesystem::remove(store.GetFilePath().ToUtf8());
    }
    static std::size_t CountOf(const std::string& strText, const std::string& strPart)
    {
        std::size_t nCount = 0;
        for (std::size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
            ++nCount;
        return nCount;
    }
    // A cut session file whose header is whole, so that the session is listed.
    void WriteDamagedSession(const char16_t* pszName) const
    {
        m_folder.WriteBytes("sessions/damaged.sav", CTempFolder::ToUtf16LE(u"<Session>\r\n<Name>" + std::u16string(pszName)
                                                                           + u"</Name>\r\n<Tables>\r\n"));
    }

    // Added to the console's environment, e.g. "XDG_RUNTIME_DIR='/x'".
    std::string m_strEnvironment;
    std::string m_strConsole = ORVANE_CONS_PATH;
    bool m_bSplitErrors = false;
};

TEST_F(CConsoleRunTest, GoodRunPrintsEveryMessageAndEndsWithTheRunsResult)
{
    SaveSession(u"my session", u"SRC", u"good");
    const CRun run = RunConsole({"/Session:\"my session\""});
    EXPECT_EQ(0, run.nExitCode) << run.strOutput;
    EXPECT_EQ(0u, run.strOutput.find("Orvane command line helper.\n")) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("\nProcess started.")) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("\nTable <a> & \"b\" </OPERATION> copied 10%")) << run.strOutput;
    // On a pipe each figure is appended to the line of the last text, once.
    EXPECT_NE(std::string::npos, run.strOutput.find(" 10% 20% 30%")) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("100%\nProcess finished.\n")) << run.strOutput;
}

// Each warning of the run is a line of its own as it comes, and warnings alone leave the run's
// result at 0.
TEST_F(CConsoleRunTest, WarningsArePrintedAsTheyComeAndTheResultStaysZero)
{
    SaveSession(u"warned", u"SRC", u"warnings");
    const CRun run = RunConsole({"/Session:warned"});
    EXPECT_EQ(0, run.nExitCode) << run.strOutput;
    EXPECT_NE(std::string::npos,
              run.strOutput.find("\nProcess started.\n"
                                 "Warning: The view \"v1\" is left out: its source \"t9\" is not among the selected tables and views.\n"
                                 "Warning: The key pk_staff of table staff is left out.\n"
                                 "Warning: The column staff.photo becomes BLOB(2G). 100%\n"
                                 "Process finished.\n"))
        << run.strOutput;
}

TEST_F(CConsoleRunTest, ErrorsArePrintedWholeAndTheResultIsTwo)
{
    SaveSession(u"long", u"SRC", u"long");
    const CRun run = RunConsole({"/Session:long"});
    EXPECT_EQ(2, run.nExitCode);
    EXPECT_NE(std::string::npos, run.strOutput.find("\n[begin]" + std::string(2990, 'x') + "[end]")) << run.strOutput;
}

// Texts holding tags, "&" and text beyond the BMP are printed as the run gave them; none of them
// passes for a progress figure or ends another text early.
TEST_F(CConsoleRunTest, TextsHoldingMarkupArePrintedExactly)
{
    SaveSession(u"markup", u"SRC", u"markup");
    const CRun run = RunConsole({"/Session:markup"});
    EXPECT_EQ(2, run.nExitCode) << run.strOutput;
    EXPECT_NE(std::string::npos,
              run.strOutput.find("\nCopying <PROGRESS>99</PROGRESS> rows of Tom &amp; Jerry \xF0\x9F\x98\x80\n"))
        << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("\nTable a</ERROR>b 40%")) << run.strOutput;
    EXPECT_EQ(std::string::npos, run.strOutput.find("99%")) << run.strOutput;
}

// The program names the session it cannot find (or read) itself; the console adds no guess
// of its own to that cause.
TEST_F(CConsoleRunTest, SessionThatCannotBeRunShowsTheProgramsCauseAlone)
{
    WriteDamagedSession(u"damaged");
    const struct
    {
        const char* pszArgument;
        const char* pszCause;
    } cases[] = {
        {"/Session:\"nobody\"", "\nThere is no saved session named \"nobody\".\n"},
        {"/Session:damaged", "\nThe session file is damaged or incomplete.\n"},
    };
    for (const auto& c : cases)
    {
        const CRun run = RunConsole({c.pszArgument});
        EXPECT_EQ(255, run.nExitCode) << run.strOutput;
        // Both outputs together hold it once: the program leaves the telling to the console.
        EXPECT_EQ(1u, CountOf(run.strOutput, c.pszCause)) << run.strOutput;
        EXPECT_EQ(std::string::npos, run.strOutput.find("Check session name")) << run.strOutput;
    }
}

// A program that ends before its command socket without saying why leaves the console's guess.
TEST_F(CConsoleRunTest, SilentProgramEndingEarlyIsReportedWithTheSessionNameHint)
{
    std::filesystem::create_directories(m_folder.Path("silent"));
    m_folder.WriteBytes("silent/Orvane", "#!/bin/sh\nexit 1\n");
    ::chmod(m_folder.Path("silent/Orvane").c_str(), 0700);
    SetProgramFolder(m_folder.PathText("silent") + u"/");
    const CRun run = RunConsole({"/Session:x"});
    EXPECT_EQ(255, run.nExitCode);
    EXPECT_NE(std::string::npos, run.strOutput.find("\n-- Error connecting to converter. Check session name.\n"))
        << run.strOutput;
}

// A name that cannot be read whole is refused with the reason; no session runs, not even the
// one whose name it starts with.
TEST_F(CConsoleRunTest, NameThatCannotBeReadWholeIsRefused)
{
    SaveSession(u"Demo to SQL Server script", u"SRC", u"good");
    const struct
    {
        const char* pszArgument;
        const char* pszCause;
    } cases[] = {
        {"/Session:Demo to SQL Server script\"x", "cannot hold a double quote"},
        {"/Session:\"y.", "is not closed"},
        {"/Session:\"Demo to SQL Server script\"x\"", "cannot hold a double quote"},
    };
    for (const auto& c : cases)
    {
        const CRun run = RunConsole({c.pszArgument});
        EXPECT_EQ(255, run.nExitCode) << run.strOutput;
        EXPECT_NE(std::string::npos, run.strOutput.find(c.pszCause)) << run.strOutput;
        EXPECT_NE(std::string::npos, run.strOutput.find("Usage: \n  Orvane_Cons /Session:")) << run.strOutput;
        EXPECT_EQ(std::string::npos, run.strOutput.find("Process started.")) << run.strOutput;
    }
}

TEST_F(CConsoleRunTest, UsageErrorsEndWithMinusOne)
{
    const std::vector<std::vector<std::string>> cases = {
        {}, {"/Session:a", "/Session:b"}, {"x/Session:a"}, {"/Session:"}, {"/Session:\"\""}, {"/session:a"}};
    for (const auto& arguments : cases)
    {
        const CRun run = RunConsole(arguments);
        EXPECT_EQ(255, run.nExitCode);
        EXPECT_EQ("Orvane command line helper.\nInvalid arguments.\n\nUsage: \n  Orvane_Cons /Session:\"Session Name\"\n",
                  run.strOutput);
    }
}

TEST_F(CConsoleRunTest, CtrlCDuringTheCopyStopsTheRun)
{
    SaveSession(u"slow", u"SRC", u"slow");
    CProcess process;
    Start(process, {"/Session:slow"});
    ASSERT_TRUE(WaitForOutput("Copying rows.")) << m_folder.ReadBytes("out");
    Interrupt(process);
    const CRun run = Finish(process);
    EXPECT_EQ(3, run.nExitCode) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("\nProcess aborted by user.")) << run.strOutput;
}

TEST_F(CConsoleRunTest, CtrlCDuringTheStructureReadReachesTheRunOnceItStarts)
{
    SaveSession(u"slow read", u"slowread", u"slow");
    CProcess process;
    Start(process, {"/Session:slow read"});
    // Once the console has greeted, its stop handler is in place; the source takes 1.5 s.
    ASSERT_TRUE(WaitForOutput("command line helper.")) << m_folder.ReadBytes("out");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Interrupt(process);
    const CRun run = Finish(process);
    EXPECT_EQ(3, run.nExitCode) << run.strOutput;
}

TEST_F(CConsoleRunTest, ProgramThatNeverConnectsTheStatusSocketStillGivesItsResult)
{
    // A wrapper that hides the status socket's name from the program.
    const std::filesystem::path wrapper = m_folder.Path("wrapper/Orvane");
    std::filesystem::create_directories(wrapper.parent_path());
    m_folder.WriteBytes("wrapper/Orvane", "#!/bin/sh\nexec '" ORVANE_STANDIN_DIR "Orvane' \"$1\" \"$2\"\n");
    ::chmod(wrapper.c_str(), 0700);
    SetProgramFolder(CString(wrapper.parent_path().string() + "/"));
    SaveSession(u"errors", u"SRC", u"errors");
    const CRun run = RunConsole({"/Session:errors"});
    EXPECT_EQ(2, run.nExitCode) << run.strOutput;
}

// The cause names the program's path, the folder setting and the settings file it is in; it is
// the console's own error, told once on standard error.
TEST_F(CConsoleRunTest, MissingProgramIsReportedWithWhereItsFolderIsSet)
{
    m_bSplitErrors = true;
    const std::string strSettings = m_folder.Path("h/.config/Halvern Technologies/Morvale x86 for MSSQL & DB2.conf").string();
    SetProgramFolder(m_folder.PathText("nowhere") + u"/");
    const CRun run = RunConsole({"/Session:x"});
    EXPECT_EQ(255, run.nExitCode);
    EXPECT_EQ("-- Error creating process: " + m_folder.Path("nowhere/Orvane").string()
                  + ": No such file or directory (the folder of Orvane is Common/HomeDir \"" + m_folder.Path("nowhere").string()
                  + "/\" in " + strSettings + ").\n",
              run.strErrors);
    EXPECT_EQ("Orvane command line helper.\n", run.strOutput);
}

// Before the program has ever run, its settings name no folder for it: the console runs the
// program installed beside it.
TEST_F(CConsoleRunTest, WithoutItsFolderSetTheProgramBesideTheConsoleRuns)
{
    SaveSession(u"good one", u"SRC", u"good");
    InstallConsole("installed", true);
    for (const EUnset nHow : {EUnset::EmptyText, EUnset::OtherKind})
    {
        SCOPED_TRACE(static_cast<int>(nHow));
        UnsetProgramFolder(nHow);
        const CRun run = RunConsole({"/Session:good one"});
        EXPECT_EQ(0, run.nExitCode) << run.strOutput;
        EXPECT_NE(std::string::npos, run.strOutput.find("\nProcess finished.\n")) << run.strOutput;
    }
}

// Without its folder set and without the program beside the console, the one error says where
// the program was looked for and why there, on standard error alone.
TEST_F(CConsoleRunTest, WithoutItsFolderSetAMissingProgramIsLookedForBesideTheConsole)
{
    m_bSplitErrors = true;
    const std::string strSettings = m_folder.Path("h/.config/Halvern Technologies/Morvale x86 for MSSQL & DB2.conf").string();
    InstallConsole("alone", false);
    for (const EUnset nHow : {EUnset::EmptyText, EUnset::OtherKind, EUnset::NoSettingsFile})
    {
        SCOPED_TRACE(static_cast<int>(nHow));
        UnsetProgramFolder(nHow);
        const CRun run = RunConsole({"/Session:x"});
        EXPECT_EQ(255, run.nExitCode);
        EXPECT_EQ("-- Error creating process: " + m_folder.Path("alone/Orvane").string()
                      + ": No such file or directory (the folder of Orvane is the console's own folder, as Common/HomeDir "
                        "is not set in " + strSettings + ").\n",
                  run.strErrors);
        EXPECT_EQ("Orvane command line helper.\n", run.strOutput);
    }
}

// A session saved under a name with a blank at its end runs by the name without it, and by
// the name with it.
TEST_F(CConsoleRunTest, ASessionSavedWithBlanksAroundItsNameRunsByTheTrimmedName)
{
    SaveSession(u"nightly", u"SRC", u"good");
    // The file as a save kept such a name before: "<Name>nightly </Name>" in "nightly .sav".
    std::string strBytes = m_folder.ReadBytes("sessions/nightly.sav");
    const std::string strName = CTempFolder::ToUtf16LE(u"<Name>nightly</Name>");
    const std::size_t nAt = strBytes.find(strName);
    ASSERT_NE(std::string::npos, nAt);
    strBytes.replace(nAt, strName.size(), CTempFolder::ToUtf16LE(u"<Name>nightly </Name>"));
    m_folder.WriteBytes("sessions/nightly .sav", strBytes);
    std::filesystem::remove(m_folder.Path("sessions/nightly.sav"));
    for (const char* pszArgument : {"/Session:nightly", "/Session:\"nightly \"", "/Session:\" nightly\""})
    {
        SCOPED_TRACE(pszArgument);
        const CRun run = RunConsole({pszArgument});
        EXPECT_EQ(0, run.nExitCode) << run.strOutput;
        EXPECT_NE(std::string::npos, run.strOutput.find("\nProcess finished.\n")) << run.strOutput;
    }
}

TEST_F(CConsoleRunTest, ProgramFolderWithoutTrailingSlashIsFound)
{
    SaveSession(u"errors", u"SRC", u"errors");
    std::string strFolder = ORVANE_STANDIN_DIR;
    strFolder.pop_back();
    SetProgramFolder(CString(strFolder));
    const CRun run = RunConsole({"/Session:errors"});
    EXPECT_EQ(2, run.nExitCode) << run.strOutput;
}

// A console killed in the middle of a run leaves its socket folder; the next start removes it.
TEST_F(CConsoleRunTest, SocketFolderOfAKilledConsoleIsRemovedByTheNextStart)
{
    std::filesystem::create_directories(m_folder.Path("run"));
    ::chmod(m_folder.Path("run").c_str(), 0700);
    m_strEnvironment = "XDG_RUNTIME_DIR='" + m_folder.Path("run").string() + "'";
    SetProgramFolder(WriteWaitingProgram("waiting"));
    CProcess console;
    Start(console, {"/Session:x"});
    bool bStarted = false;
    for (int i = 0; i < 1000 && !bStarted; ++i)
    {
        bStarted = std::filesystem::exists(m_folder.Path("pid"));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(bStarted) << m_folder.ReadBytes("out");
    ::kill(console.GetProcessId(), SIGKILL);
    console.Wait(10000);
    ::kill(std::stoi(m_folder.ReadBytes("pid")), SIGKILL);
    const auto entries = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("run")))
            names.push_back(entry.path().filename().string());
        return names;
    };
    ASSERT_EQ(1u, entries().size()) << "the killed console's folder";
    EXPECT_EQ(0u, entries()[0].find("orvane-" + std::to_string(console.GetProcessId()) + "-"));

    SetProgramFolder(m_folder.PathText("nowhere") + u"/");
    EXPECT_EQ(255, RunConsole({"/Session:x"}).nExitCode);
    EXPECT_TRUE(entries().empty()) << entries()[0];
}

// A program that neither opens its command socket nor ends is killed once the grace time after
// the stop has passed, and the run counts as stopped.
TEST_F(CConsoleRunTest, StopOfAProgramThatNeverListensEndsItAfterTheGraceTime)
{
    std::filesystem::create_directories(m_folder.Path("deaf"));
    m_folder.WriteBytes("deaf/Orvane", "#!/bin/sh\nsleep 30\n");
    ::chmod(m_folder.Path("deaf/Orvane").c_str(), 0700);
    SetProgramFolder(m_folder.PathText("deaf") + u"/");
    CConsoleWriter writer(::open("/dev/null", O_WRONLY));
    CPipeController controller(300);
    controller.RequestStop();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(3, controller.Run(kApplication, u"Orvane", u"x", &writer));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// On a terminal the percentage stands at column (width - 5) of the line of the last text.
TEST_F(CConsoleRunTest, ProgressStandsAtTheRightEdgeOnATerminal)
{
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux is not installed";
    SaveSession(u"errors", u"SRC", u"errors");
    const std::string strServer = "orvane-" + std::to_string(::getpid());
    const std::string strTmux = "tmux -L '" + strServer + "' -f /dev/null ";
    const std::string strCommand = "env -i HOME='" + m_folder.Path("h").string() + "' PATH=/usr/bin:/bin TERM=xterm '"
                                   ORVANE_CONS_PATH "' /Session:errors; echo EXIT=\\$?; sleep 60";
    ASSERT_EQ(0, std::system((strTmux + "new-session -d -x 60 -y 20 \"" + strCommand + "\"").c_str()));
    std::string strScreen;
    for (int i = 0; i < 300 && strScreen.find("EXIT=") == std::string::npos; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string strCapture = m_folder.Path("screen").string();
        std::system((strTmux + "capture-pane -p > '" + strCapture + "'").c_str());
        strScreen = m_folder.ReadBytes("screen");
    }
    std::system((strTmux + "kill-server").c_str());
    EXPECT_NE(std::string::npos, strScreen.find("EXIT=2")) << strScreen;
    const std::size_t nLine = strScreen.find("Table T1 was not created.");
    ASSERT_NE(std::string::npos, nLine) << strScreen;
    const std::string strLine = strScreen.substr(nLine, strScreen.find('\n', nLine) - nLine);
    EXPECT_EQ("100%", strLine.substr(55, 4)) << strScreen;
}

// A session name of 300 characters, beyond the BMP among them: the run goes as any other and
// leaves its log, named within the file system's limit.
TEST_F(CConsoleRunTest, ALongSessionNameRunsAndLeavesItsLog)
{
    CString strName;
    while (strName.GetLength() < 300)
        strName += u"Nightly copy \u00e9\u4e2d\U0001F600 ";
    strName += u"x";
    SaveSession(strName, u"SRC", u"good");
    CSettingsStore store(u"Halvern Technologies", kApplication);
    store.WriteProfileString(u"Logger", u"Directory", m_folder.PathText("logs") + u"/");
    store.WriteProfileInt(u"SessionManager", u"LogSavedEachCommit", 1);

    const CRun run = RunConsole({"/Session:" + strName.ToUtf8()});

    EXPECT_EQ(0, run.nExitCode) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("\nProcess finished.\n")) << run.strOutput;
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("logs")))
        logs.push_back(entry.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_LE(logs[0].filename().string().size(), 255u) << logs[0];
    const std::string strLog = m_folder.ReadBytes(logs[0]);
    EXPECT_NE(std::string::npos, strLog.find("]: Process started.\n")) << strLog;
    EXPECT_NE(std::string::npos, strLog.find("]: Process finished.\n")) << strLog;
}

// The program's switch for runs nobody watches, as the settings dialog stores it.
struct CQuietCase
{
    const char* pszName;
    // How HideCommandLineWindow is stored: a DWORD, text, or not at all (null).
    const char* pszStored;
    bool bText;
    bool bQuiet;
};

class CConsoleQuietTest : public CConsoleRunTest, public ::testing::WithParamInterface<CQuietCase>
{
protected:
    void SetUp() override
    {
        CConsoleRunTest::SetUp();
        m_bSplitErrors = true;
        const CQuietCase& test = GetParam();
        CSettingsStore store(u"Halvern Technologies", kApplication);
        if (test.pszStored != nullptr && test.bText)
            store.WriteProfileString(u"SessionManager", u"HideCommandLineWindow", CString(test.pszStored));
        else if (test.pszStored != nullptr)
            store.WriteProfileInt(u"SessionManager", u"HideCommandLineWindow", std::atoi(test.pszStored));
    }
};

// Quiet, a run with errors prints nothing on standard output and its error on standard error,
// and ends as it would have; otherwise the output is as ever.
TEST_P(CConsoleQuietTest, RunWithErrors)
{
    SaveSession(u"errors", u"SRC", u"errors");
    const CRun run = RunConsole({"/Session:errors"});
    EXPECT_EQ(2, run.nExitCode) << run.strOutput << run.strErrors;
    if (GetParam().bQuiet)
    {
        EXPECT_EQ("", run.strOutput);
        EXPECT_NE(std::string::npos, run.strErrors.find("Table T1 was not created.\n")) << run.strErrors;
        return;
    }
    EXPECT_EQ(0u, run.strOutput.find("Orvane command line helper.\nProcess started.\nTable T1 was not created. 100%\n"))
        << run.strOutput;
}

// Warnings alone are no failure: a quiet console prints nothing of them, on either output (the
// run's log holds them), and the result stays 0; otherwise they are printed.
TEST_P(CConsoleQuietTest, RunWithWarnings)
{
    SaveSession(u"warned", u"SRC", u"warnings");
    const CRun run = RunConsole({"/Session:warned"});
    EXPECT_EQ(0, run.nExitCode) << run.strOutput << run.strErrors;
    EXPECT_EQ("", run.strErrors);
    if (GetParam().bQuiet)
        EXPECT_EQ("", run.strOutput);
    else
        EXPECT_NE(std::string::npos, run.strOutput.find("\nWarning: The key pk_staff of table staff is left out.\n"))
            << run.strOutput;
}

// A run whose log cannot be opened does not start: it fails, naming the folder and the cause,
// on standard error when quiet.
TEST_P(CConsoleQuietTest, ALogThatCannotBeOpenedFailsTheRun)
{
    m_folder.WriteBytes("blocker", "x");
    const CString strFolder = m_folder.PathText("blocker") + u"/LOG/";
    CSettingsStore(u"Halvern Technologies", kApplication).WriteProfileString(u"Logger", u"Directory", strFolder);
    SaveSession(u"good", u"SRC", u"good");

    const CRun run = RunConsole({"/Session:good"});

    EXPECT_EQ(1, run.nExitCode) << run.strOutput << run.strErrors;
    const std::string& strWhere = GetParam().bQuiet ? run.strErrors : run.strOutput;
    EXPECT_NE(std::string::npos, strWhere.find("The run does not start: its log folder \"" + strFolder.ToUtf8() +
                                               "\" cannot be created (Not a directory)."))
        << run.strOutput << run.strErrors;
    EXPECT_EQ(std::string::npos, run.strOutput.find("Process started.")) << run.strOutput;
}

// The cause of a start that failed reaches standard error, whichever side found it.
TEST_P(CConsoleQuietTest, FailedStarts)
{
    const struct
    {
        std::vector<std::string> arguments;
        CString strHome;
        std::string strCause;
        // The console's own error goes to standard error whether quiet or not.
        bool bConsoleError;
    } cases[] = {
        {{}, CString(ORVANE_STANDIN_DIR), "Invalid arguments.\n\nUsage: \n  Orvane_Cons /Session:\"Session Name\"\n", false},
        {{"/Session:nobody"}, CString(ORVANE_STANDIN_DIR), "There is no saved session named \"nobody\".\n", false},
        {{"/Session:x"}, m_folder.PathText("nowhere") + u"/", "-- Error creating process: ", true},
    };
    for (const auto& c : cases)
    {
        SetProgramFolder(c.strHome);
        const CRun run = RunConsole(c.arguments);
        EXPECT_EQ(255, run.nExitCode) << run.strOutput << run.strErrors;
        const std::string& strWhere = GetParam().bQuiet || c.bConsoleError ? run.strErrors : run.strOutput;
        const std::string& strOther = &strWhere == &run.strErrors ? run.strOutput : run.strErrors;
        EXPECT_EQ(1u, CountOf(strWhere, c.strCause)) << strWhere;
        EXPECT_EQ(std::string::npos, strOther.find(c.strCause)) << strOther;
        if (GetParam().bQuiet)
            EXPECT_EQ("", run.strOutput);
        else
            EXPECT_EQ(0u, run.strOutput.find("Orvane command line helper.\n")) << run.strOutput;
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, CConsoleQuietTest,
                         ::testing::Values(CQuietCase{"One", "1", false, true}, CQuietCase{"Seven", "7", false, true},
                                           CQuietCase{"Zero", "0", false, false}, CQuietCase{"Missing", nullptr, false, false},
                                           CQuietCase{"AsText", "1", true, false}),
                         [](const ::testing::TestParamInfo<CQuietCase>& param) { return std::string(param.param.pszName); });
} // namespace
