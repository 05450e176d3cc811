/*
 * Runs real shell commands to test starting, waiting, killing and the reporting of errors. Each
 * test starts one process and then checks how it ended or why it could not start.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "CPlatformException.h"
#include "process/CProcess.h"
#include "CTempFolder.h"

namespace
{
TEST(CProcessTest, ExitCodeAndWorkingFolderComeThrough)
{
    CTempFolder folder;
    CProcess process;
    process.Start(u"/bin/sh", {u"-c", u"pwd > where; exit 42"}, folder.GetText());
    ASSERT_TRUE(process.Wait(INFINITE));
    EXPECT_EQ(42, process.GetExitCode());
    EXPECT_EQ(folder.GetPath().string() + "\n", folder.ReadBytes("where"));
}

TEST(CProcessTest, KillEndsTheWholeGroupAndWaitTimesOut)
{
    CTempFolder folder;
    CProcess process;
    // The grandchild would keep the pipe open if only the shell died.
    process.Start(u"/bin/sh", {u"-c", u"sleep 30 & sleep 30; echo not killed > out"}, folder.GetText());
    // The shell sleeps for 30 seconds, so a wait of 50 ms must time out and leave it running.
    EXPECT_FALSE(process.Wait(50));
    EXPECT_TRUE(process.IsRunning());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(process.Kill());
    ASSERT_TRUE(process.Wait(5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A process ended by a signal has no exit code: -1 stands in its place and the signal is
    // reported separately.
    EXPECT_EQ(-1, process.GetExitCode());
    EXPECT_EQ(SIGKILL, process.GetSignal());
}

TEST(CProcessTest, MissingProgramThrowsWithTheReason)
{
    CProcess process;
    try
    {
        // The failure must come from Start itself, with the system's error number and the path in
        // the message.
        process.Start(u"/nonexistent/program", {}, CString());
        FAIL() << "started nothing";
    }
    catch (const CPlatformException& e)
    {
        EXPECT_EQ(ENOENT, e.GetErrNumber());
        EXPECT_NE(-1, e.GetErrMessage().Find(u"/nonexistent/program"));
    }
}
} // namespace
