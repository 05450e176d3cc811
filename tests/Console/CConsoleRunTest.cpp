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
#include "CProcess.h"
#include "CSettingsStore.h"
#include "CShellSessionFixture.h"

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
        std::string strCommand = "exec env -i HOME='" + m_folder.Path("h").string()
                                 + "' PATH=/usr/bin:/bin '" ORVANE_CONS_PATH "'";
        for (const std::string& strArgument : arguments)
            strCommand += " '" + strArgument + "'";
        strCommand += " > '" + m_folder.Path("out").string() + "' 2>&1";
        process.Start(u"/bin/sh", {u"-c", CString(strCommand)}, CString());
    }
    CRun Finish(CProcess& process) const
    {
        EXPECT_TRUE(process.Wait(60000)) << "the console did not end";
        if (process.IsRunning())
            process.Kill();
        return {process.GetExitCode(), m_folder.ReadBytes("out")};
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
};

TEST_F(CConsoleRunTest, GoodRunPrintsEveryMessageAndEndsWithTheRunsResult)
{
    SaveSession(u"my session", u"SRC", u"good");
    const CRun run = RunConsole({"/Session:\"my session\""});
    EXPECT_EQ(0, run.nExitCode) << run.strOutput;
    EXPECT_EQ(0u, run.strOutput.find("Orvane command line helper.\n")) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("\nProcess started.")) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("\nTable <a> & \"b\" ")) << run.strOutput;
    // On a pipe each figure is appended to the line of the last text, once.
    EXPECT_NE(std::string::npos, run.strOutput.find(" 10% 20% 30%")) << run.strOutput;
    EXPECT_NE(std::string::npos, run.strOutput.find("100%\nProcess finished.\n")) << run.strOutput;
}

TEST_F(CConsoleRunTest, ErrorsArePrintedWholeAndTheResultIsTwo)
{
    SaveSession(u"long", u"SRC", u"long");
    const CRun run = RunConsole({"/Session:long"});
    EXPECT_EQ(2, run.nExitCode);
    EXPECT_NE(std::string::npos, run.strOutput.find("\n[begin]" + std::string(2990, 'x') + "[end]")) << run.strOutput;
}

TEST_F(CConsoleRunTest, UnknownSessionShowsTheCauseAndEndsWithMinusOne)
{
    const CRun run = RunConsole({"/Session:\"nobody\""});
    EXPECT_EQ(255, run.nExitCode);
    const std::size_t nCause = run.strOutput.find("There is no saved session named \"nobody\".");
    const std::size_t nConsole = run.strOutput.find("-- Error connecting to converter. Check session name.");
    EXPECT_NE(std::string::npos, nCause) << run.strOutput;
    EXPECT_NE(std::string::npos, nConsole) << run.strOutput;
    EXPECT_LT(nCause, nConsole) << "the cause comes first";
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

TEST_F(CConsoleRunTest, MissingProgramIsReported)
{
    SetProgramFolder(m_folder.PathText("nowhere") + u"/");
    const CRun run = RunConsole({"/Session:x"});
    EXPECT_EQ(255, run.nExitCode);
    EXPECT_NE(std::string::npos, run.strOutput.find("-- Error creating process: ")) << run.strOutput;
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

TEST(CPipeControllerTest, ExtractTagTakesTheFirstTagsOnly)
{
    struct CCase
    {
        const char16_t* pszText;
        const char16_t* pszExpected;
    } cases[] = {
        {u"<ERROR>boom</ERROR>", u"boom"},
        {u"</ERROR><ERROR>boom</ERROR>", u""},
        {u"<ERROR>a</ERROR>b</ERROR>", u"a"},
        {u"<ERROR></ERROR>", u""},
        {u"<ERROR>no end", u""},
        {u"x<ERROR>a<b></ERROR>", u"a<b>"},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(CString(c.pszExpected), CPipeController::ExtractTag(c.pszText, u"<ERROR>", u"</ERROR>")) << CString(c.pszText);
}
} // namespace
