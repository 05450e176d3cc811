#include <gtest/gtest.h>

#include <filesystem>

#include "CDispatcherBench.h"
#include "settings/CSettingsStore.h"
#include "shell/CShellSessionFixture.h"

namespace
{
constexpr char16_t kApplication[] = u"Morvale x86 for MSSQL & DB2";

// The real console runner as a task's first process: the built Orvane_Cons, beside which the
// script finds it, runs the stand-in program's "slow" session, which copies until it is stopped.
class CDispatcherConsoleTest : public CShellSessionFixture, protected CDispatcherBench
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CSettingsStore(u"Halvern Technologies", kApplication)
            .WriteProfileString(u"Common", u"HomeDir", CString(ORVANE_STANDIN_DIR));
        std::filesystem::create_directories(CDispatcherBench::m_folder.Path("console"));
        std::filesystem::create_symlink(ORVANE_CONS_PATH, CDispatcherBench::m_folder.Path("console/Orvane_Cons"));
    }
};

TEST_F(CDispatcherConsoleTest, AtTheEndOfItsTimeTheConsoleStopsTheRunAndNoProcessIsLeft)
{
    SaveSession(u"S", u"SRC", u"slow");
    CSchedulerTrigger trigger = DailyAt(22, 0);
    trigger.MinutesDuration = 1;
    trigger.rgFlags |= CSchedulerTrigger::FLAG_KILL_AT_DURATION_END;
    MakeTask({trigger}, 0, "console");
    const CResult result = RunDispatcher({"fire", m_strId.ToUtf8(), "0", "--now=2025-03-10 22:00:52"},
                                         "XDG_CONFIG_HOME=" + ConfigFolder().ToUtf8());
    EXPECT_EQ(0, result.nExitCode);
    EXPECT_EQ("", result.strErrors + result.strOutput);
    const CSchedulerRunStateFile::CState state = State();
    EXPECT_EQ(state.nExitCode, std::optional<int>(3)) << Log();
    EXPECT_EQ(state.end, CSchedulerRunStateFile::CEnd::StoppedAtEnd);
    EXPECT_NE(std::string::npos, Log().find("Copying rows.")) << Log();
    EXPECT_NE(std::string::npos, Log().find("Ended with exit code 3 (stopped at the end of its time)\n")) << Log();
    ASSERT_TRUE(state.nPid && state.nLeaderStart);
    EXPECT_TRUE(m_runs.GetProcesses().SessionMembers(*state.nPid, *state.nLeaderStart).empty());
}
// A task whose saved session was deleted ends with the console's own failure, -1, seen as 255,
// and the program's message naming the session is in the log.
TEST_F(CDispatcherConsoleTest, ATaskWhoseSessionWasDeletedEndsWith255)
{
    MakeTask({DailyAt(22, 0)}, 0, "console");
    const CResult result = RunDispatcher({"fire", m_strId.ToUtf8(), "0", "--now=2025-03-10 22:00:30"},
                                         "XDG_CONFIG_HOME=" + ConfigFolder().ToUtf8());
    EXPECT_EQ(0, result.nExitCode);
    EXPECT_EQ(State().nExitCode, std::optional<int>(255)) << Log();
    EXPECT_NE(std::string::npos, Log().find("Orvane command line helper.\n")) << Log();
    EXPECT_NE(std::string::npos, Log().find("\"S\"")) << Log();
    EXPECT_NE(std::string::npos, Log().find("Ended with exit code 255 (finished)\n")) << Log();
}
} // namespace
