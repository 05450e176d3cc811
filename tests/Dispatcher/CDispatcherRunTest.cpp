/*
 * Runs the built dispatcher against a fake console and checks what each fire, run and stop leaves
 * behind. A test makes a task, starts the dispatcher with a chosen "--now", and then reads the run
 * state, the log and the fake's records, which have to agree. Two things carry over from one
 * dispatcher to the next through the state file: the due moment last handled and the process that
 * leads the run. Tests that overlap runs wait for the state to show a start or an end before they
 * take the next step.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <chrono>
#include <set>
#include <thread>
#include <sstream>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CDispatcherBench.h"
#include "CEnvGuard.h"
#include "store/CSchedulerTaskRecord.h"
#include "store/CSchedulerTaskStatus.h"

namespace
{
using CEnd = CSchedulerRunStateFile::CEnd;

// The bench is a base class, so each test gets a new folder, store and crontab, and its destructor
// kills what a failed test left running.
class CDispatcherRunTest : public testing::Test, protected CDispatcherBench
{
protected:
    std::size_t Count(const std::string& strText, const std::string& strPart) const
    {
        std::size_t nCount = 0;
        for (std::size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
            ++nCount;
        return nCount;
    }
    // The variables a program saw, without those each shell adds of itself.
    std::set<std::string> Environment() const
    {
        // Compared as a set because the order of `env` output means nothing. The four names left
        // out are set by the shells between the dispatcher and the fake.
        std::set<std::string> variables;
        std::istringstream lines(Recorded("env"));
        for (std::string strLine; std::getline(lines, strLine);)
        {
            if (strLine.rfind("PWD=", 0) != 0 && strLine.rfind("SHLVL=", 0) != 0 && strLine.rfind("_=", 0) != 0 &&
                strLine.rfind("OLDPWD=", 0) != 0)
                variables.insert(strLine);
        }
        return variables;
    }
    // Whether the run's leader is still a live process (neither gone nor a zombie).
    bool LeaderAlive(pid_t nPid, std::uint64_t nStart) const
    {
        // The start time has to match as well, or a new process with a reused pid would pass for
        // the leader.
        const std::optional<CSchedulerProcess> process = m_runs.GetProcesses().Find(nPid);
        return process && !process->bZombie && process->nStartTicks == nStart;
    }
    // strZone: the TZ cron's environment gives, none for the machine's own zone.
    std::string FireNow(const std::string& strNow, const std::string& strZone = {})
    {
        // Fires trigger 0 and hands back standard error for the caller to judge. Standard output
        // has to stay empty, as cron mails whatever a job prints.
        const CResult result = RunDispatcher({"fire", m_strId.ToUtf8(), "0", "--now=" + strNow},
                                             strZone.empty() ? std::string() : "TZ=" + strZone);
        EXPECT_EQ("", result.strOutput);
        return result.strErrors;
    }
};

// Works on its own copy, so the caller's trigger keeps its flags.
CSchedulerTrigger Disabled(CSchedulerTrigger trigger)
{
    trigger.rgFlags |= CSchedulerTrigger::FLAG_DISABLED;
    return trigger;
}

// A trigger that repeats every minute for an hour from 22:00.
CSchedulerTrigger EveryMinute()
{
    CSchedulerTrigger trigger = CDispatcherBench::DailyAt(22, 0);
    trigger.MinutesInterval = 1;
    trigger.MinutesDuration = 60;
    return trigger;
}

// A one-minute window from 22:00 that stops the run at its end.
CSchedulerTrigger KilledAt2201()
{
    CSchedulerTrigger trigger = CDispatcherBench::DailyAt(22, 0);
    trigger.MinutesDuration = 1;
    trigger.rgFlags |= CSchedulerTrigger::FLAG_KILL_AT_DURATION_END;
    return trigger;
}

// Each row sets up one task and fires it once at a given time. The limit for a late start is 60
// minutes inclusive: for 22:00, a fire at 23:00:00 starts and one at 23:01:00 does not. A fire
// that is not due leaves no trace, while one that is due but refused writes a line saying why.
TEST_F(CDispatcherRunTest, AFireStartsTheTaskOnlyWhenItsTriggerMakesItDue)
{
    const struct
    {
        const char* pszCase;
        CSchedulerTrigger trigger;
        DWORD dwFlags;
        const char* pszLogind;   // the fake loginctl's answer, or none
        const char* pszNow;
        bool bStarted;
        const char* pszLogLine;  // in the log, or "" for an empty log
        const char* pszZone = ""; // TZ, or the machine's zone
    } cases[] = {
        {"due", DailyAt(22, 0), 0, nullptr, "2025-03-10 22:00:30", true, "Start (trigger 1): /bin/sh '"},
        {"not due", DailyAt(22, 0), 0, nullptr, "2025-03-10 21:59:00", false, ""},
        {"60 minutes late", DailyAt(22, 0), 0, nullptr, "2025-03-10 23:00:00", true, "Start (trigger 1)"},
        {"61 minutes late", DailyAt(22, 0), 0, nullptr, "2025-03-10 23:01:00", false, ""},
        // Berlin's clock jumps from 02:00 to 03:00 on 2025-03-30 and goes back from 03:00 to 02:00
        // on 2025-10-26. The skipped 02:30 stands for the jump, 03:00, and is 60 minutes old at
        // 04:00; the 02:45 before the clock went back is 75 minutes old at 03:00.
        {"skipped, 59 minutes late", DailyAt(2, 30), 0, nullptr, "2025-03-30 03:59:59", true, "Start (trigger 1)", "Europe/Berlin"},
        {"skipped, 60 minutes late", DailyAt(2, 30), 0, nullptr, "2025-03-30 04:00:00", true, "Start (trigger 1)", "Europe/Berlin"},
        {"skipped, 60 minutes and a second late", DailyAt(2, 30), 0, nullptr, "2025-03-30 04:00:01", false, "", "Europe/Berlin"},
        {"back, 75 minutes late", DailyAt(2, 45), 0, nullptr, "2025-10-26 03:00:00", false, "", "Europe/Berlin"},
        {"ordinary day, 60 minutes late", DailyAt(2, 30), 0, nullptr, "2025-03-29 03:30:00", true, "Start (trigger 1)", "Europe/Berlin"},
        {"ordinary day, 60 minutes and a second late", DailyAt(2, 30), 0, nullptr, "2025-03-29 03:30:01", false, "", "Europe/Berlin"},
        {"disabled task", DailyAt(22, 0), CSchedulerTaskRecord::TASK_FLAG_DISABLED, nullptr, "2025-03-10 22:00:30",
         false, "Not started: the task is disabled.\n"},
        {"disabled trigger", Disabled(DailyAt(22, 0)), 0, nullptr, "2025-03-10 22:00:30", false, ""},
        {"logged on", DailyAt(22, 0), CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON, "active",
         "2025-03-10 22:00:30", true, "Start (trigger 1)"},
        {"only lingering", DailyAt(22, 0), CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON, "lingering",
         "2025-03-10 22:00:30", false, " is logged on, and "},
        {"unknown to logind", DailyAt(22, 0), CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON,
         "Failed to get user: User ID 1000 is not logged in or lingering.", "2025-03-10 22:00:30", false,
         " is logged on, and "},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        // The rows share one bench. The old task goes first because MakeTask creates "T" again and
        // takes the first id in the list.
        if (m_pManager->TaskExists(u"T"))
        {
            ASSERT_TRUE(m_pManager->DeleteTask(u"T")) << m_pManager->GetLastErrorText();
        }
        // WasStarted looks for a file in this folder, so a start from an earlier row would
        // otherwise count for this one.
        std::filesystem::remove_all(m_folder.Path("record"));
        std::filesystem::create_directories(m_folder.Path("record"));
        // A single word is a state and exits with 0; an answer with spaces is an error message and
        // exits with 1. Rows without an answer leave the earlier fake in place.
        if (test.pszLogind != nullptr)
            SetLogind(test.pszLogind, std::string(test.pszLogind).find(' ') == std::string::npos ? 0 : 1);
        MakeTask({test.trigger}, test.dwFlags);
        const std::string strErrors = FireNow(test.pszNow, test.pszZone);
        EXPECT_EQ("", strErrors);
        EXPECT_EQ(test.bStarted, WasStarted());
        // An empty expectation means the log must really be empty, not that its content is
        // ignored.
        if (test.pszLogLine[0] == 0)
        {
            EXPECT_EQ("", Log());
        }
        else
        {
            EXPECT_NE(std::string::npos, Log().find(test.pszLogLine)) << Log();
        }
        if (!test.bStarted && test.pszLogLine[0] != 0)
        {
            // The refused moment is recorded, so that no later fire starts it; no run is.
            EXPECT_TRUE(State().tDue.has_value());
            EXPECT_FALSE(State().nPid.has_value());
            // The same moment once more: it has been handled, so the log still holds a single
            // refusal.
            FireNow(test.pszNow, test.pszZone);
            EXPECT_EQ(1u, Count(Log(), "Not started")) << Log();
        }
        if (test.bStarted)
        {
            EXPECT_NE(std::string::npos, Log().find("Ended with exit code 0 (finished)\n")) << Log();
            EXPECT_EQ(State().end, CEnd::Finished);
            EXPECT_EQ(State().nExitCode, std::optional<int>(0));
        }
    }
}

// A fire for a task that no longer exists comes from a stale crontab line, so it ends quietly with
// 0 and rewrites the table. A "run" for the same id was asked for by someone, so it fails with 1
// and names the id.
TEST_F(CDispatcherRunTest, AGoneTaskOrTriggerStartsNothingAndHealsTheCrontab)
{
    MakeTask({DailyAt(22, 0)});
    const std::string strStale = "0 22 * * * '/old/Orvane_Sched' fire 00000000-0000-0000-0000-000000000000 0\n";
    // The stale line stands between the markers of the managed block and lacks the line of the
    // real task. Afterwards the first has to be gone and the second present.
    m_folder.WriteBytes("crontab.txt", "# BEGIN Orvane scheduled tasks\n" + strStale + "# END Orvane scheduled tasks\n");
    const CResult gone = RunDispatcher({"fire", "00000000-0000-0000-0000-000000000000", "0", "--now=2025-03-10 22:00:30"});
    EXPECT_EQ(0, gone.nExitCode) << gone.strErrors;
    EXPECT_EQ("", gone.strErrors);
    const std::string strCrontab = m_folder.ReadBytes("crontab.txt");
    EXPECT_EQ(std::string::npos, strCrontab.find(strStale)) << strCrontab;
    EXPECT_NE(std::string::npos, strCrontab.find("fire " + m_strId.ToUtf8() + " 0\n")) << strCrontab;

    // The task has just trigger 0, so index 1 names a trigger that is gone. That too is a quiet 0.
    const CResult noTrigger = RunDispatcher({"fire", m_strId.ToUtf8(), "1", "--now=2025-03-10 22:00:30"});
    EXPECT_EQ(0, noTrigger.nExitCode);
    const CResult runGone = RunDispatcher({"run", "00000000-0000-0000-0000-000000000000"});
    EXPECT_EQ(1, runGone.nExitCode);
    EXPECT_NE(std::string::npos, runGone.strErrors.find("00000000-0000-0000-0000-000000000000")) << runGone.strErrors;
    EXPECT_FALSE(WasStarted());
    EXPECT_EQ("", Log());
}

// Covers missing arguments, a trigger that is no number, an unknown verb, bad option values and an
// unknown option. The code is 2, apart from the 1 used for failures at work.
TEST_F(CDispatcherRunTest, AnythingElseOnTheCommandLineShowsTheUsage)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"fire", "x"}, {"fire", "x", "y"}, {"run"}, {"start", "x"}, {"run", "x", "--now=tomorrow"},
             {"run", "x", "--grace=-1"}, {"run", "x", "--verbose"}})
    {
        // No task "x" exists, yet the answer is the usage and not an unknown id: the arguments are
        // judged before any task is looked up.
        const CResult result = RunDispatcher(arguments);
        EXPECT_EQ(2, result.nExitCode);
        EXPECT_NE(std::string::npos, result.strErrors.find("Usage:")) << result.strErrors;
    }
}

TEST_F(CDispatcherRunTest, TheRunGetsCronsEnvironmentWithTheRecordedVariablesInTheTasksFolder)
{
    // Set before MakeTask, so that the making of the task can record them. The dispatcher is
    // started under "env -i" and cannot inherit them, so their arrival in the fake proves the
    // recording. The space in the first value tests the quoting.
    const CEnvGuard odbcIni("ODBCINI", "/etc/task odbc.ini");
    const CEnvGuard odbcSysIni("ODBCSYSINI", "/etc/task");
    const CEnvGuard libraries("LD_LIBRARY_PATH", "/opt/db2/lib");
    MakeTask({DailyAt(22, 0)});
    FireNow("2025-03-10 22:00:30");
    ASSERT_TRUE(WasStarted());
    const std::set<std::string> recorded = {"ODBCINI=/etc/task odbc.ini", "ODBCSYSINI=/etc/task",
                                            "LD_LIBRARY_PATH=/opt/db2/lib"};
    std::set<std::string> fired = {"HOME=" + m_folder.Path("home").string(), "LOGNAME=" + LoginName(),
                                   "SHELL=/bin/sh", "PATH=" + m_folder.Path("bin").string() + ":/usr/bin:/bin"};
    fired.insert(recorded.begin(), recorded.end());
    // An exact match: a variable too many fails just as a missing one does.
    EXPECT_EQ(Environment(), fired);
    EXPECT_EQ(Recorded("pwd"), m_folder.Path("work").string() + "\n");
    EXPECT_EQ(Recorded("args"), "/Session:S\n");

    // Run now, asked from a full environment, gets what cron would give.
    const CEnvGuard extra("ORVANE_EXTRA", "1");
    // Started directly and not through Command, so the dispatcher inherits the whole environment
    // of the test, including ORVANE_EXTRA and the bench's PATH. XDG_DATA_HOME is inherited as well
    // and leads it to the same store.
    CProcess process;
    process.Start(CString(ORVANE_SCHED_PATH), {u"run", m_strId}, CString());
    ASSERT_TRUE(process.Wait(60000));
    EXPECT_EQ(0, process.GetExitCode());
    const passwd* pUser = ::getpwuid(::geteuid());
    ASSERT_NE(pUser, nullptr);
    // HOME comes from the account's passwd entry and PATH is the plain system one, although the
    // caller had other values. USER appears here but not in the fired run, where Command does not
    // set it.
    std::set<std::string> run = {std::string("HOME=") + pUser->pw_dir, "LOGNAME=" + LoginName(), "USER=" + LoginName(),
                                 "SHELL=/bin/sh", "PATH=/usr/bin:/bin"};
    run.insert(recorded.begin(), recorded.end());
    EXPECT_EQ(Environment(), run);
    EXPECT_EQ(Recorded("pwd"), m_folder.Path("work").string() + "\n");
}

// Follows one long run through a refused fire and a stop by the user, then does the same for a run
// begun from the manager's list.
TEST_F(CDispatcherRunTest, ASecondFireWhileTheRunLastsStartsNothingAndRunAndStopGoThroughTheManager)
{
    // Far longer than the test needs, so the run lasts until it is stopped.
    SetBehaviour("SLEEP=120");
    MakeTask({EveryMinute()});
    CProcess first;
    StartDispatcher(first, {"fire", m_strId.ToUtf8(), "0", "--now=2025-03-10 22:00:10"});
    ASSERT_TRUE(WaitForStart()) << Log();
    m_pManager->Refresh();
    EXPECT_EQ(m_pManager->GetTasks().at(0).GetStatusText(), CString(u"Task is running"));
    // A running task refuses to be deleted.
    EXPECT_FALSE(m_pManager->DeleteTask(u"T"));

    // The trigger repeats every minute, so 22:01 is due in its own right; the refusal comes from
    // the run still going on, not from the clock.
    FireNow("2025-03-10 22:01:10");
    EXPECT_EQ(1u, Count(Log(), "Not started: the task is still running.\n")) << Log();
    EXPECT_EQ(1u, Count(Log(), "Start (")) << Log();
    EXPECT_EQ(1u, Count(Recorded("pids"), "\n"));

    // The stop reaches the fake as SIGTERM. Its trap prints "stopping" and exits with 3, so that
    // code shows it was asked to end; a SIGKILL would have left 137.
    ASSERT_TRUE(m_pManager->GetTasks().at(0).Terminate());
    ASSERT_TRUE(WaitForEnd()) << Log();
    EXPECT_EQ(0, Finish(first).nExitCode);
    EXPECT_EQ(State().end, CEnd::StoppedByUser);
    EXPECT_EQ(m_pManager->GetLastExitCode(u"T"), std::optional<int>(3));
    EXPECT_NE(std::string::npos, Log().find("stopping\n")) << Log();
    EXPECT_NE(std::string::npos, Log().find("Ended with exit code 3 (stopped by the user)\n")) << Log();
    m_pManager->Refresh();
    EXPECT_NE(m_pManager->GetTasks().at(0).GetStatusText(), CString(u"Task is running"));

    // Run through the manager's list returns at once; the run is the dispatcher's.
    const std::optional<pid_t> nLastLeader = State().nPid;
    ASSERT_TRUE(m_pManager->GetTasks().at(0).Run()) << m_pManager->GetLastErrorText();
    ASSERT_TRUE(WaitForStart(nLastLeader)) << Log();
    EXPECT_NE(std::string::npos, Log().find("Start (run)")) << Log();
    ASSERT_TRUE(m_pManager->GetTasks().at(0).Terminate());
    ASSERT_TRUE(WaitForEnd()) << Log();
    EXPECT_EQ(State().end, CEnd::StoppedByUser);
    EXPECT_EQ(State().nExitCode, std::optional<int>(3));
}

// A fire refused while the task runs is handled: when the run has ended, a fire in the same
// minute (cron late, or a line that fires more often than its trigger is due) starts nothing;
// the next due moment starts.
TEST_F(CDispatcherRunTest, AMomentRefusedWhileTheTaskRunsIsNeverStartedLater)
{
    SetBehaviour("SLEEP=120");
    MakeTask({EveryMinute()});
    CProcess first;
    StartDispatcher(first, {"fire", m_strId.ToUtf8(), "0", "--now=2025-03-10 22:00:10"});
    ASSERT_TRUE(WaitForStart()) << Log();
    // The 22:00 moment as the dispatcher stored it. Later moments are checked as distances from
    // it, which keeps the test free of the machine's time zone.
    const std::time_t tFirst = *State().tDue;

    FireNow("2025-03-10 22:01:10");
    EXPECT_EQ(1u, Count(Log(), "Not started: the task is still running.\n")) << Log();
    // The refused 22:01 is stored at once, while the state goes on naming the live run.
    EXPECT_EQ(State().tDue, std::optional<std::time_t>(tFirst + 60));
    EXPECT_TRUE(m_runs.IsRunning(m_strId));

    ASSERT_TRUE(m_pManager->GetTasks().at(0).Terminate());
    ASSERT_TRUE(WaitForEnd()) << Log();
    EXPECT_EQ(0, Finish(first).nExitCode);
    EXPECT_EQ(State().end, CEnd::StoppedByUser);
    // The first run was started for 22:00; recording its end must not put that older moment back
    // over 22:01.
    EXPECT_EQ(State().tDue, std::optional<std::time_t>(tFirst + 60));

    // From here on a started run ends by itself, so each fire below returns with its run finished.
    SetBehaviour("");
    const struct
    {
        const char* pszNow;
        std::size_t nStarts; // "Start (" lines in the log so far
        int nDueMinute;      // the handled moment, in minutes after the first
    } fires[] = {
        {"2025-03-10 22:01:50", 1, 1},
        {"2025-03-10 22:02:10", 2, 2},
        {"2025-03-10 22:02:40", 2, 2},
    };
    // At 22:01:50 the latest moment is 22:01, already refused, so the count stays at 1. At
    // 22:02:10 the moment 22:02 is new and starts the second run; at 22:02:40 it has been handled
    // and nothing more happens.
    for (const auto& fire : fires)
    {
        SCOPED_TRACE(fire.pszNow);
        FireNow(fire.pszNow);
        EXPECT_EQ(fire.nStarts, Count(Log(), "Start (")) << Log();
        EXPECT_EQ(1u, Count(Log(), "Not started")) << Log();
        EXPECT_EQ(State().tDue, std::optional<std::time_t>(tFirst + 60 * fire.nDueMinute));
    }
    EXPECT_EQ(State().end, CEnd::Finished);
}

// Its dispatcher killed, a run is still stopped whole: its leader gets SIGTERM, and with the
// leader gone every process left in its session gets SIGKILL.
TEST_F(CDispatcherRunTest, WithoutItsDispatcherStopStillEndsTheWholeRun)
{
    // With the leader alive, a SIGTERM to it is enough. With the leader gone, nobody is left to
    // pass a signal on, and the processes still in the session have to be found and killed.
    for (const bool bLeaderGone : {false, true})
    {
        SCOPED_TRACE(bLeaderGone ? "leader gone" : "leader alive");
        std::filesystem::remove_all(m_folder.Path("record"));
        std::filesystem::create_directories(m_folder.Path("record"));
        // The grandchild ignores SIGTERM and has its own process group, so it stays in the session
        // after the leader's death.
        SetBehaviour(bLeaderGone ? "SLEEP=120\nGRANDCHILD=1" : "SLEEP=120");
        // The second pass uses the same task, which is why the previous leader is read next.
        if (m_strId.IsEmpty())
            MakeTask({DailyAt(22, 0)});
        const std::optional<pid_t> nLastLeader = State().nPid;
        CProcess dispatcher;
        StartDispatcher(dispatcher, {"run", m_strId.ToUtf8()});
        ASSERT_TRUE(WaitForStart(nLastLeader)) << Log();
        const CSchedulerRunStateFile::CState state = State();
        // The pid recorded in the state is the one to kill, so the test also shows that the
        // dispatcher enters itself there.
        ASSERT_TRUE(state.nDispatcherPid.has_value());
        ::kill(*state.nDispatcherPid, SIGKILL);
        dispatcher.Wait(60000);
        if (bLeaderGone)
        {
            // The grandchild writes its file after it has set SIGTERM to be ignored. Waiting for
            // the file makes sure it is in place before the leader dies.
            for (int i = 0; i < 6000 && Recorded("grandchild").empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::kill(*state.nPid, SIGKILL);
            // SIGKILL takes effect when the kernel next runs the leader: until then it is alive
            // and a stop would only signal it.
            for (int i = 0; i < 6000 && LeaderAlive(*state.nPid, *state.nLeaderStart); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_FALSE(LeaderAlive(*state.nPid, *state.nLeaderStart));
        }
        // Neither a dead dispatcher nor a dead leader ends a run; it lasts while its session has
        // live members.
        ASSERT_TRUE(m_runs.IsRunning(m_strId));
        ASSERT_TRUE(m_pManager->TerminateTask(u"T")) << m_pManager->GetLastErrorText();
        bool bRunning = true;
        // The stop may return before the processes are gone, so the end is polled for, about a
        // minute at most.
        for (int i = 0; i < 6000 && bRunning; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            bRunning = m_runs.IsRunning(m_strId);
        }
        EXPECT_FALSE(bRunning);
        EXPECT_TRUE(m_runs.GetProcesses().SessionMembers(*state.nPid, *state.nLeaderStart).empty());
    }
}

// The manager shares the bench's crontab and store, but its dispatcher path leads nowhere. The
// error has to name that path, so the user can see what is missing.
TEST_F(CDispatcherRunTest, RunSaysWhyWhenTheDispatcherCannotBeStarted)
{
    MakeTask({DailyAt(22, 0)});
    CSchedulerManager manager(m_crontab, m_clock, m_runs, m_folder.PathText("moved/Orvane_Sched"));
    EXPECT_FALSE(manager.RunTask(u"T"));
    EXPECT_NE(-1, manager.GetLastErrorText().Find(u"moved/Orvane_Sched")) << manager.GetLastErrorText().ToUtf8();
    EXPECT_FALSE(WasStarted());
}

// The window from 22:00 lasts one minute. A start at 22:00:58 leaves two seconds of it, which
// keeps the test short while the end is still reached during the run.
TEST_F(CDispatcherRunTest, AtTheEndOfItsTimeTheRunnerIsAskedToStop)
{
    SetBehaviour("SLEEP=120");
    MakeTask({KilledAt2201()});
    const CResult result =
        RunDispatcher({"fire", m_strId.ToUtf8(), "0", "--now=2025-03-10 22:00:58", "--grace=1"});
    EXPECT_EQ(0, result.nExitCode);
    EXPECT_EQ("", result.strErrors);
    // The fake's own answer to SIGTERM: it ended within the grace and did not have to be killed.
    EXPECT_EQ(State().nExitCode, std::optional<int>(3));
    EXPECT_EQ(State().end, CEnd::StoppedAtEnd);
    EXPECT_NE(std::string::npos, Log().find("Ended with exit code 3 (stopped at the end of its time)\n")) << Log();
}

// Here both the fake and its grandchild ignore SIGTERM, so the one second of grace runs out and
// SIGKILL has to follow.
TEST_F(CDispatcherRunTest, AfterTheGraceNoProcessOfTheSessionIsLeft)
{
    SetBehaviour("IGNORE_TERM=1\nGRANDCHILD=1");
    MakeTask({KilledAt2201()});
    const CResult result =
        RunDispatcher({"fire", m_strId.ToUtf8(), "0", "--now=2025-03-10 22:00:58", "--grace=1"});
    EXPECT_EQ(0, result.nExitCode);
    const CSchedulerRunStateFile::CState state = State();
    // 128 + 9, the usual code for a process ended by SIGKILL.
    EXPECT_EQ(state.nExitCode, std::optional<int>(137));
    EXPECT_EQ(state.end, CEnd::StoppedAtEnd);
    ASSERT_TRUE(state.nPid && state.nLeaderStart);
    // The grandchild left the leader's process group but not its session. A kill by group would
    // miss it; a search by session finds it.
    EXPECT_TRUE(m_runs.GetProcesses().SessionMembers(*state.nPid, *state.nLeaderStart).empty());
    const std::string strGrandchild = Recorded("grandchild");
    ASSERT_FALSE(strGrandchild.empty()) << Log();
    const std::optional<CSchedulerProcess> grandchild = m_runs.GetProcesses().Find(std::stoi(strGrandchild));
    // Three outcomes count as gone: no such pid, a zombie awaiting its parent, or a pid since
    // reused in another session.
    EXPECT_TRUE(!grandchild || grandchild->bZombie || grandchild->nSession != *state.nPid);
    EXPECT_FALSE(m_runs.IsRunning(m_strId));
}

// The dispatcher reports its own success, so it exits with 0 whatever the task returned. The
// task's code goes into the state and the log.
TEST_F(CDispatcherRunTest, ExitCodesAreRecordedAndReadBackThroughTheManager)
{
    MakeTask({DailyAt(22, 0)});
    for (const int nCode : {0, 1, 2, 255})
    {
        SetBehaviour("EXIT=" + std::to_string(nCode));
        const CResult result = RunDispatcher({"run", m_strId.ToUtf8()});
        EXPECT_EQ(0, result.nExitCode);
        EXPECT_EQ("", result.strErrors + result.strOutput);
        EXPECT_EQ(m_pManager->GetLastExitCode(u"T"), std::optional<int>(nCode));
        EXPECT_NE(std::string::npos, Log().find("Ended with exit code " + std::to_string(nCode) + " (finished)\n"));
    }
    m_pManager->Refresh();
    // The last code was 255, yet the status is ready: a failed run does not hold the task back.
    EXPECT_EQ(m_pManager->GetTasks().at(0).GetStatus(), CSchedulerTaskStatus::SCHED_S_TASK_READY);
}

// Three states that look like a run at first sight, each spoiled in one respect: the start time,
// the life of the leader, or the boot. Taking one for a run would keep the task from starting.
TEST_F(CDispatcherRunTest, AStaleStateIsNotARunAndAFireStarts)
{
    MakeTask({DailyAt(22, 0)});
    // A pid now held by another process (this one) with another start time.
    CSchedulerRunStateFile::CState reused;
    reused.tLastStarted = 1;
    reused.nPid = ::getpid();
    // One tick off the true start time, so the pid is alive but belongs to another process.
    reused.nLeaderStart = m_runs.GetProcesses().Find(::getpid())->nStartTicks + 1;
    reused.strBootId = m_runs.GetProcesses().GetBootId();
    // A session that ended: its leader is gone.
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        ::setsid();
        ::_exit(0);
    }
    // Read before waitpid: an exited child stays in the process table as a zombie until it is
    // reaped, so its start time can still be found. Afterwards the entry is gone.
    const std::uint64_t nChildStart = m_runs.GetProcesses().Find(nChild)->nStartTicks;
    ::waitpid(nChild, nullptr, 0);
    CSchedulerRunStateFile::CState ended = reused;
    ended.nPid = nChild;
    ended.nLeaderStart = nChildStart;
    // Another boot.
    CSchedulerRunStateFile::CState otherBoot = reused;
    // Pid and start time both fit this very process, which leaves the boot id as the one thing
    // that tells the state is old.
    otherBoot.nLeaderStart = m_runs.GetProcesses().Find(::getpid())->nStartTicks;
    otherBoot.strBootId = u"00000000-0000-0000-0000-000000000000";
    // Each write replaces the one before, so the fire below meets the state from the other boot.
    for (const CSchedulerRunStateFile::CState& state : {reused, ended, otherBoot})
    {
        m_runs.Write(m_strId, state);
        EXPECT_FALSE(m_runs.IsRunning(m_strId));
    }
    FireNow("2025-03-10 22:00:30");
    EXPECT_TRUE(WasStarted()) << Log();
    EXPECT_EQ(std::string::npos, Log().find("Not started")) << Log();
}

// Each run prints 11 MiB against a cap of 10 MiB, so each has to rotate the log. The first leaves
// about 1 MiB in the newer file; the second fills that with some 9 MiB of its own, rotates, and
// puts its last 2 MiB into a new file.
TEST_F(CDispatcherRunTest, TheLogIsCappedAndKeepsOneOlderFile)
{
    constexpr std::size_t kCap = 10 * 1024 * 1024;
    constexpr std::size_t kPrinted = 11 * 1024 * 1024;
    SetBehaviour("PRINT_BYTES=" + std::to_string(kPrinted));
    MakeTask({DailyAt(22, 0)});
    const std::filesystem::path log = m_folder.Path("home/.local/share/Orvane/Tasks/" + m_strId.ToUtf8() + ".log");
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        const CResult result = RunDispatcher({"run", m_strId.ToUtf8()});
        EXPECT_EQ(0, result.nExitCode);
        ASSERT_TRUE(std::filesystem::exists(log.string() + ".1"));
        EXPECT_FALSE(std::filesystem::exists(log.string() + ".2"));
        // The cut waits for the end of a line, so a file may pass the cap by a little; the 100
        // bytes allow for that.
        EXPECT_LE(std::filesystem::file_size(log), kCap + 100);
        EXPECT_LE(std::filesystem::file_size(log.string() + ".1"), kCap + 100);
    }
    // The second run's numbers run on from the older file into the newer one, none missing.
    const std::string strAll = m_folder.ReadBytes(log.string() + ".1") + m_folder.ReadBytes(log);
    // The last such line begins the second run; the output of the first run may still stand before
    // it.
    const std::size_t nFrom = strAll.rfind("fake console: ");
    ASSERT_NE(nFrom, std::string::npos);
    std::istringstream lines(strAll.substr(nFrom));
    std::string strLine;
    // Drops the rest of the line with the fake's greeting, so the next line read is the number 1.
    std::getline(lines, strLine);
    long nExpected = 1;
    std::size_t nBytes = 0;
    // The numbers 1 to 999999 take 6888888 bytes, and the other 4645448 are 580681 lines of 8
    // bytes, so the output stops right after 1580680. The fake's extra newline then gives the
    // empty line that ends the loop. Another kPrinted may cut a number in two, and the comparison
    // would fail on it.
    while (std::getline(lines, strLine) && !strLine.empty() && strLine.find(' ') == std::string::npos)
    {
        ASSERT_EQ(std::to_string(nExpected), strLine);
        nBytes += strLine.size() + 1;
        ++nExpected;
    }
    // The newline of each number is counted too, so the sum can be held against the bytes asked
    // for.
    EXPECT_GE(nBytes + 100, kPrinted);
}

// Until the log is open there is nowhere else to report to, so these two failures use standard
// error and the exit code.
TEST_F(CDispatcherRunTest, FailuresBeforeTheLogGoToStandardErrorWithExitOne)
{
    MakeTask({DailyAt(22, 0)});
    const std::filesystem::path tasks = m_folder.Path("home/.local/share/Orvane/Tasks/");
    // A log that cannot be opened (a folder in its place: root may write anywhere else).
    std::filesystem::create_directories(tasks / (m_strId.ToUtf8() + ".log"));
    CResult result = RunDispatcher({"run", m_strId.ToUtf8()});
    // The message names the file, and the fake was not started: a run that cannot be logged does
    // not begin.
    EXPECT_EQ(1, result.nExitCode);
    EXPECT_NE(std::string::npos, result.strErrors.find(".log")) << result.strErrors;
    EXPECT_FALSE(WasStarted());
    // A task file that cannot be read.
    std::filesystem::remove(tasks / (m_strId.ToUtf8() + ".log"));
    std::filesystem::remove(tasks / (m_strId.ToUtf8() + ".task"));
    // The task file is there but cannot be read, unlike a deleted task, whose fire ends quietly
    // with 0. Here the fire has to fail and name the file.
    std::filesystem::create_directories(tasks / (m_strId.ToUtf8() + ".task"));
    result = RunDispatcher({"fire", m_strId.ToUtf8(), "0", "--now=2025-03-10 22:00:30"});
    EXPECT_EQ(1, result.nExitCode);
    EXPECT_NE(std::string::npos, result.strErrors.find(".task")) << result.strErrors;
    EXPECT_FALSE(WasStarted());
}

// By now the log is open, so the reason goes there and standard error is not needed.
TEST_F(CDispatcherRunTest, AMissingScriptOrFolderIsLoggedAndTheRunIsNotStarted)
{
    MakeTask({DailyAt(22, 0)});
    ASSERT_TRUE(m_pManager->SetApplication(u"T", m_folder.PathText("nowhere/T.sh"), m_folder.PathText("work")));
    FireNow("2025-03-10 22:00:30");
    EXPECT_NE(std::string::npos, Log().find("Not started: Cannot read the script ")) << Log();
    // The state tells an attempt that failed from a run that ended: it has its own kind of end and
    // no exit code.
    EXPECT_EQ(State().end, CEnd::NotStarted);
    EXPECT_FALSE(State().nExitCode.has_value());

    // The script is valid again, so the working folder is the one thing wrong.
    ASSERT_TRUE(m_pManager->SetApplication(u"T", m_folder.PathText("home/.local/share/Orvane/Scripts/T.sh"),
                                           m_folder.PathText("gone")));
    // A "run" needs no due moment, so the earlier fire for 22:00 has no bearing on it.
    RunDispatcher({"run", m_strId.ToUtf8()});
    EXPECT_NE(std::string::npos, Log().find("Not started: Cannot change to the working folder ")) << Log();
    EXPECT_EQ(State().end, CEnd::NotStarted);
    // Covers both attempts, as "record" was not emptied in between.
    EXPECT_FALSE(WasStarted());
}
} // namespace
