/*
 * Runs CPelmixApp in session mode inside the test process and checks its exit code, the messages
 * on its status socket and its log. A test saves a session, starts a CStatusCollector where it
 * wants the messages, calls RunApp and then reads the collector. RunApp hands the app a scripted
 * driver, and that script stores what it saw in the fixture's fields for later checks. The stop
 * test also plays the console, connecting to the command socket from a second thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "shell/CFakeOperationDriver.h"
#include "ipc/CLocalSocket.h"
#include "app/CPelmixApp.h"
#include "settings/CSettingsStore.h"
#include "shell/CShellSessionFixture.h"
#include "ipc/CUtf16Message.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"

namespace
{
// Each '9' of the pattern stands for any digit, every other character for itself.
bool MatchesDigitPattern(std::string_view text, std::string_view pattern)
{
    // Equal lengths are required first, which makes the shared index valid for both texts and
    // rules out extra characters at the end.
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (pattern[i] == '9' ? (text[i] < '0' || text[i] > '9') : text[i] != pattern[i])
            return false;
    }
    return true;
}

// The program's start-up in session mode, in this process: the scripted driver stands in for
// the engine, the test kind for the source and destination.
class CPelmixAppTest : public CShellSessionFixture
{
protected:
    CString StatusPath() const { return m_folder.PathText("status"); }
    CString CommandPath() const { return m_folder.PathText("command"); }
    // Without a command socket the run does not wait at its end for a console to connect.
    std::vector<CString> Arguments(const CString& strSession, bool bCommand = false) const
    {
        std::vector<CString> arguments{u"/Session:\"" + strSession + u"\"", u"/Pipe_Status:\"" + StatusPath() + u"\""};
        if (bCommand)
            arguments.push_back(u"/Pipe_Command:\"" + CommandPath() + u"\"");
        return arguments;
    }
    // Runs the program with a driver of the named script; returns the exit code.
    int RunApp(const std::vector<CString>& arguments, const char16_t* pszScript = nullptr)
    {
        // The callback notes what the driver was given and then hands over to a named script.
        // Without pszScript the name is the destination's database name, so the third argument of
        // SaveSession selects the script: "good", "errors", "slow" and so on.
        auto pDriver = std::make_unique<CFakeOperationDriver>(
            [this, pszScript](CFakeOperationDriver& driver) {
                m_nTablesSeen = driver.GetSourceStructureSeen()->GetTableCount();
                m_strTargetFirstTable = driver.GetTargetSeen()->GetTableInfos().GetHead()->GetName();
                return CFakeOperationDriver::Named(pszScript ? CString(pszScript)
                                                             : driver.GetDestinationSeen()->GetDatabaseName())(driver);
            });
        CPelmixApp app(std::move(pDriver));
        const int nResult = app.Run(arguments);
        // Copied while the app still exists, because the runner is reached through it and the app
        // goes away when this method returns.
        m_strLogFile = app.GetRunner().GetLogFileName();
        return nResult;
    }
    std::string ReadLog() const
    {
        // An empty name means no log file is known, and the result is then an empty text instead
        // of a read from no path.
        return m_strLogFile.IsEmpty() ? std::string() : m_folder.ReadBytes(m_strLogFile.ToUtf8());
    }

    // Stays -1 if the driver's script is not reached, which sets that case apart from a structure
    // with 0 tables.
    int m_nTablesSeen = -1;
    CString m_strTargetFirstTable;
    CString m_strLogFile;
};

TEST_F(CPelmixAppTest, GoodRunReportsEveryMessageByteForByteAndLogs)
{
    SaveSession(u"nightly run", u"SRC", u"good");
    // The collector is set up before the run, and its messages are taken with Finish once the run
    // has returned.
    CStatusCollector status(StatusPath());
    EXPECT_EQ(0, RunApp(Arguments(u"nightly run", true)));
    const std::vector<std::string> messages = status.Finish();
    const std::vector<CString> texts = CStatusCollector::Texts(messages);
    // An ASSERT, because the checks below index the list up to 13.
    ASSERT_EQ(14u, texts.size());
    EXPECT_EQ(CString(u"<PROGRESS>0</PROGRESS>"), texts[0]);
    EXPECT_EQ(CString(u"<OPERATION>Process started.</OPERATION>"), texts[1]);
    EXPECT_EQ(CString(u"<OPERATION>Table &lt;a&gt; &amp; \"b\" &lt;/OPERATION&gt; copied</OPERATION>"), texts[2])
        << "the markup characters of a text travel escaped";
    EXPECT_EQ(CString(u"<PROGRESS>100</PROGRESS>"), texts[12]);
    EXPECT_EQ(50u, messages[12].size()) << "24 characters and the NUL unit, two bytes each";
    // The terminator starts at byte 48, after 24 characters of two bytes. The length 2 is given
    // because a std::string made from the bare literal would be empty.
    EXPECT_EQ(std::string("\0\0", 2), messages[12].substr(48));
    EXPECT_EQ(CString(u"<OPERATION>Process finished.</OPERATION>"), texts[13]);
    // The source was read afresh and the target made from it.
    EXPECT_EQ(1, m_nTablesSeen);
    EXPECT_EQ(CString(u"T1"), m_strTargetFirstTable);
    EXPECT_EQ(HomeFolder() + u"LOG/Orvane.log", m_strLogFile);
    const std::string strLog = ReadLog();
    // The first 40 characters are exactly one line: 21 for the bracketed time, 2 for the colon and
    // blank, 16 for the text and 1 for the line feed.
    EXPECT_TRUE(MatchesDigitPattern(strLog.substr(0, 40), "[9999-99-99 99:99:99]: Process started.\n")) << strLog;
    // Error lines carry "-- " after the time, as the result test below expects, so a good run must
    // have none.
    EXPECT_EQ(std::string::npos, strLog.find("-- "));
    EXPECT_FALSE(std::filesystem::exists(CommandPath().ToUtf8())) << "the command socket is removed";
}

// One script with the exit code it leads to; a null pszError limits the check to the exit code.
struct CResultCase
{
    const char16_t* pszScript;
    int nResult;
    const char16_t* pszError;    // the last status message, an error
};

class CPelmixAppResultTest : public CPelmixAppTest, public ::testing::WithParamInterface<CResultCase>
{
};

TEST_P(CPelmixAppResultTest, ResultIsTheExitCodeAndErrorsReachLogAndConsole)
{
    const CResultCase& c = GetParam();
    // The script's name is saved as the destination database, from where RunApp's callback takes
    // it.
    SaveSession(u"s", u"SRC", c.pszScript);
    CStatusCollector status(StatusPath());
    EXPECT_EQ(c.nResult, RunApp(Arguments(u"s")));
    const std::vector<CString> texts = CStatusCollector::Texts(status.Finish());
    if (c.pszError == nullptr)
        return;
    // Stops here when nothing arrived, since the failure text below calls back() on the list.
    ASSERT_FALSE(texts.empty());
    bool bFound = false;
    // The error is accepted at any position, as other messages may follow it.
    for (const CString& strText : texts)
        bFound = bFound || strText == u"<ERROR>" + CString(c.pszError) + u"</ERROR>";
    EXPECT_TRUE(bFound) << texts.back();
    EXPECT_NE(std::string::npos, ReadLog().find("]: -- " + CString(c.pszError).ToUtf8() + "\n")) << ReadLog();
}

INSTANTIATE_TEST_SUITE_P(Results, CPelmixAppResultTest,
                         ::testing::Values(CResultCase{u"good", 0, nullptr},
                                           CResultCase{u"errors", 2, u"Table T1 was not created."},
                                           CResultCase{u"throws", 1, u"driver broke"},
                                           CResultCase{u"no such script", 1, nullptr}));

// The stop command counts only as exactly "<STOP>"; near misses leave the run going.
TEST_F(CPelmixAppTest, OnlyTheExactStopCommandStopsTheRun)
{
    SaveSession(u"s", u"SRC", u"slow");
    CStatusCollector status(StatusPath());
    std::thread console([this] {
        CLocalSocket command;
        // The command socket appears only after the program has started, so connecting is retried:
        // 200 attempts with 20 ms between them give it about 4 seconds.
        for (int i = 0; i < 200 && !command.IsValid(); ++i)
        {
            try
            {
                command = CLocalSocket::Connect(CommandPath());
            }
            catch (const std::exception&)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        // In this lambda a failed ASSERT leaves only the thread's function; the main thread still
        // gets to join.
        ASSERT_TRUE(command.IsValid());
        // The near misses differ in case, by a blank after or before, by missing brackets and by
        // one extra character.
        for (const char16_t* pszMiss : {u"<stop>", u"<STOP> ", u" <STOP>", u"STOP", u"<STOP>x"})
            command.Send(CUtf16Message::Encode(pszMiss));
        // Gives a wrongly accepted near miss time to end the run before the real command is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        command.Send(CUtf16Message::Encode(u"<STOP>"));
    });
    // Taken before RunApp opens the command socket, so the console's 600 ms pause falls wholly
    // inside the measured time. A run shorter than that was ended by something other than <STOP>.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(3, RunApp(Arguments(u"s", true)));
    // The thread uses the fixture and must be finished before the test goes on; destroying a
    // joinable std::thread would end the process.
    console.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600))
        << "a near miss stopped the run";
    const std::vector<CString> texts = CStatusCollector::Texts(status.Finish());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(CString(u"<OPERATION>Process aborted by user.</OPERATION>"), texts.back());
}

struct CStartFailureCase
{
    const char* pszName;
    std::vector<CString> arguments;    // "%status%" stands for the status socket
    const char16_t* pszCause;          // part of the error text
};

TEST_F(CPelmixAppTest, FailuresBeforeTheRunEndWithOneAndTellTheConsoleWhy)
{
    SaveSession(u"unreadable source", u"unreadable", u"good");
    const CString strStatus = u"/Pipe_Status:\"" + StatusPath() + u"\"";
    // The status argument stands last in each case, so the program has to find it even when the
    // session argument before it is faulty; otherwise the error could not reach the console.
    const CStartFailureCase cases[] = {
        {"unknown session", {u"/Session:\"nobody\"", strStatus}, u"nobody"},
        {"source cannot be read", {u"/Session:\"unreadable source\"", strStatus}, u"does not answer"},
        {"empty name", {u"/Session:\"\"", strStatus}, u"/Session:"},
        {"no closing quote", {u"/Session:\"nobody", strStatus}, u"not closed"},
        {"quote inside the name", {u"/Session:\"Demo\"x\"", strStatus}, u"double quote"},
        {"quote after a bare name", {u"/Session:Demo\"x", strStatus}, u"double quote"},
        {"given twice", {u"/Session:a", u"/Session:b", strStatus}, u"more than once"},
    };
    for (const CStartFailureCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Clears the path left by the previous case, so each collector starts with a fresh one.
        std::filesystem::remove(StatusPath().ToUtf8());
        CStatusCollector status(StatusPath());
        EXPECT_EQ(1, RunApp(c.arguments));
        const std::vector<CString> texts = CStatusCollector::Texts(status.Finish());
        // Exactly one message is expected: the error, with no progress or start message before it.
        ASSERT_EQ(1u, texts.size());
        // Seven is the length of "<ERROR>"; only the start and the cause are checked, not the full
        // wording.
        EXPECT_TRUE(texts[0].Left(7) == u"<ERROR>") << texts[0];
        EXPECT_NE(-1, texts[0].Find(c.pszCause)) << texts[0];
    }
}

TEST_F(CPelmixAppTest, UnquotedNameAsAShellLeavesItAndNoStatusSocket)
{
    SaveSession(u"plain", u"SRC", u"good");
    EXPECT_EQ(0, RunApp({u"/Session:plain"}));
}

TEST_F(CPelmixAppTest, EachRunKeepsItsOwnLogWhenAsked)
{
    // Written to the settings before RunApp, because the app reads them when it starts.
    CSettingsStore(u"Halvern Technologies", u"Morvale x86 for MSSQL & DB2")
        .WriteProfileInt(u"SessionManager", u"LogSavedEachCommit", 1);
    SaveSession(u"weekly", u"SRC", u"errors");
    EXPECT_EQ(2, RunApp({u"/Session:weekly"}));
    const std::string strName = std::filesystem::path(m_strLogFile.ToUtf8()).filename().string();
    // The file name is the time, with dots between hours, minutes and seconds, followed by an
    // underscore and the session's name.
    EXPECT_TRUE(MatchesDigitPattern(strName, "9999-99-99 99.99.99_weekly.log")) << strName;
    EXPECT_NE(std::string::npos, ReadLog().find("]: -- Table T1 was not created.\n"));
}

TEST_F(CPelmixAppTest, SlowStructureReadIsPartOfTheRun)
{
    SaveSession(u"s", u"slowread", u"good");
    EXPECT_EQ(0, RunApp({u"/Session:s"}));
    // One table seen means the driver started only after the slow read had delivered the
    // structure.
    EXPECT_EQ(1, m_nTablesSeen);
}
} // namespace
