/*
 * Builds a small world on disk in which the built dispatcher can run without touching the user's
 * own crontab or tasks. The constructor writes shell scripts that stand in for `crontab` and the
 * console, MakeTask puts a task into the store, and the Run and Start methods launch the
 * dispatcher through /bin/sh. What happened is then read back from files: the run state, the
 * task's log, the fake's records and the captured output. The id kept by MakeTask ties these
 * together, so it comes before State and Log.
 */
#include "CDispatcherBench.h"

#include <chrono>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "store/CSchedulerFolders.h"
#include "scripts/CSchedulerScript.h"

namespace
{
// Mode 0700 adds the execute bit, without which neither a PATH search nor the run script could
// start the file.
void WriteProgram(const CTempFolder& folder, const std::string& strName, const std::string& strText)
{
    folder.WriteBytes(strName, strText);
    ::chmod(folder.Path(strName).c_str(), 0700);
}

// Uses the quoting of the real run script, so that a path with spaces stays one word for the
// shell.
std::string Quoted(const std::string& strText)
{
    return CSchedulerScript::Quote(CString(strText)).ToUtf8();
}
} // namespace

// The order of the members matters: the folder comes first, then XDG_DATA_HOME is pointed into it,
// and after that the store asks for its tasks folder. With the store declared before the guard, it
// would be built on the folder of the user running the tests.
CDispatcherBench::CDispatcherBench()
    : m_dataHome("XDG_DATA_HOME", m_folder.Path("home/.local/share").string()),
      m_path("PATH", m_folder.Path("bin").string() + ":/usr/bin:/bin"), m_store(CSchedulerFolders::GetTasksFolder()),
      m_runs(m_store)
{
    for (const char* pszFolder : {"home", "bin", "program", "work", "record"})
        std::filesystem::create_directories(m_folder.Path(pszFolder));
    const std::string strRecord = m_folder.Path("record").string();
    // "-l" prints the saved table, or fails with a message when there is none; "-" replaces it
    // from standard input; anything else exits with 1.
    WriteProgram(m_folder, "bin/crontab",
                 "#!/bin/sh\nf=" + Quoted(m_folder.Path("crontab.txt").string()) +
                     "\ncase \"$1\" in\n"
                     "-l) [ -f \"$f\" ] || { echo \"no crontab for $LOGNAME\" >&2; exit 1; }; exec cat \"$f\";;\n"
                     "-) exec cat > \"$f\";;\nesac\nexit 1\n");
    // The records are written before the behaviour is read. "pids" is appended to, one line per
    // start, while "args", "env" and "pwd" hold the latest start. The sleep runs in the background
    // under `wait`, because a shell puts off a trap until its foreground command ends, whereas
    // `wait` returns at once on SIGTERM. The perl child is started before the sleep, so `$!` in
    // the trap names the sleep.
    WriteProgram(m_folder, "program/Orvane_Cons",
                 "#!/bin/sh\nr=" + Quoted(strRecord) +
                     "\nprintf '%s\\n' \"$@\" > \"$r/args\"; env > \"$r/env\"; pwd > \"$r/pwd\"; echo $$ >> \"$r/pids\"\n"
                     "EXIT=0; SLEEP=0; IGNORE_TERM=; GRANDCHILD=; PRINT_BYTES=\n"
                     ". " + Quoted(m_folder.Path("program/behaviour").string()) + "\n"
                     "echo \"fake console: $1\"\n"
                     "if [ -n \"$PRINT_BYTES\" ]; then seq 1 10000000 | head -c \"$PRINT_BYTES\"; echo; fi\n"
                     "if [ -n \"$IGNORE_TERM\" ]; then trap '' TERM; else trap 'kill $! 2>/dev/null; echo stopping; exit 3' TERM; fi\n"
                     "if [ -n \"$GRANDCHILD\" ]; then perl -e 'setpgrp(0, 0); $SIG{TERM} = \"IGNORE\"; "
                     "open(my $f, \">\", \"'\"$r\"'/grandchild\"); print $f \"$$\\n\"; close($f); sleep 600' & fi\n"
                     "sleep \"$SLEEP\" & wait $!\n"
                     "while [ -n \"$IGNORE_TERM\" ]; do sleep 1; done\n"
                     "exit \"$EXIT\"\n");
    // The fake sources this file on every start, and a shell script ends when the file it sources
    // is missing. Empty text leaves the defaults: no sleep, exit code 0.
    SetBehaviour("");
    m_pManager = std::make_unique<CSchedulerManager>(m_crontab, m_clock, m_runs,
                                                     CString(ORVANE_SCHED_PATH));
}

CDispatcherBench::~CDispatcherBench()
{
    // No process of a test outlives it: every session a state names is killed.
    if (!m_strId.IsEmpty())
    {
        const CSchedulerRunStateFile::CState state = State();
        // The start time goes with the pid, since a pid alone may since have passed to another
        // process.
        if (state.nPid && state.nLeaderStart)
        {
            for (const pid_t nPid : m_runs.GetProcesses().SessionMembers(*state.nPid, *state.nLeaderStart))
                ::kill(nPid, SIGKILL);
        }
    }
}

// The task has to exist before its application, triggers and flags can be set by name. The script
// file is written directly, then handed to the manager by path.
CString CDispatcherBench::MakeTask(const std::vector<CSchedulerTrigger>& triggers, DWORD dwFlags,
                                   const std::string& strProgramFolder)
{
    const CString strScript = m_folder.PathText("home/.local/share/Orvane/Scripts/T.sh");
    EXPECT_TRUE(m_pManager->CreateTask(u"T")) << m_pManager->GetLastErrorText();
    CSchedulerScript::Write(strScript, u"S", m_folder.PathText(strProgramFolder) + u"/");
    EXPECT_TRUE(m_pManager->SetApplication(u"T", strScript, m_folder.PathText("work"))) << m_pManager->GetLastErrorText();
    for (const CSchedulerTrigger& trigger : triggers)
    {
        EXPECT_TRUE(m_pManager->AddTrigger(u"T", trigger)) << m_pManager->GetLastErrorText();
    }
    if (dwFlags != 0)
    {
        EXPECT_TRUE(m_pManager->SetFlags(u"T", dwFlags));
    }
    m_pManager->Refresh();
    // Takes the first task of the list, so a test that wants another one deletes the old task
    // first.
    m_strId = m_pManager->GetTasks().at(0).GetId();
    return m_strId;
}

// Begins on 2025-01-01, ahead of the moments the tests pass as "--now", and recurs every day.
CSchedulerTrigger CDispatcherBench::DailyAt(WORD wHour, WORD wMinute)
{
    CSchedulerTrigger trigger;
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_DAILY;
    trigger.wBeginYear = 2025;
    trigger.wBeginMonth = 1;
    trigger.wBeginDay = 1;
    trigger.wStartHour = wHour;
    trigger.wStartMinute = wMinute;
    trigger.Type.Daily.DaysInterval = 1;
    return trigger;
}

// Takes effect at the fake's next start; a run that has already read the file keeps its behaviour.
void CDispatcherBench::SetBehaviour(const std::string& strVariables) const
{
    m_folder.WriteBytes("program/behaviour", strVariables + "\n");
}

// Until this is called the bench's "bin" has no loginctl, and a search of PATH goes on to the
// system folders.
void CDispatcherBench::SetLogind(const std::string& strOutput, int nExitCode) const
{
    WriteProgram(m_folder, "bin/loginctl",
                 "#!/bin/sh\nprintf '%s\\n' " + Quoted(strOutput) + "\nexit " + std::to_string(nExitCode) + "\n");
}

// `exec` replaces the shell with env, which in turn becomes the dispatcher, so the process a test
// holds is the dispatcher itself and its exit code arrives unchanged. The extra text is left
// unquoted to let it carry several assignments.
std::string CDispatcherBench::Command(const std::vector<std::string>& arguments, const std::string& strExtra) const
{
    std::string strCommand = "exec env -i HOME=" + Quoted(m_folder.Path("home").string()) + " LOGNAME=" +
                             Quoted(LoginName()) + " SHELL=/bin/sh PATH=" +
                             Quoted(m_folder.Path("bin").string() + ":/usr/bin:/bin") + " " + strExtra + " '" +
                             ORVANE_SCHED_PATH + "'";
    for (const std::string& strArgument : arguments)
        strCommand += " " + Quoted(strArgument);
    return strCommand + " > " + Quoted(m_folder.Path("out").string()) + " 2> " + Quoted(m_folder.Path("err").string());
}

CDispatcherBench::CResult CDispatcherBench::RunDispatcher(const std::vector<std::string>& arguments,
                                                             const std::string& strExtra) const
{
    CProcess process;
    process.Start(u"/bin/sh", {u"-c", CString(Command(arguments, strExtra))}, CString());
    return Finish(process);
}

// Shares the "out" and "err" files with RunDispatcher. After a foreground run in between, rely on
// the exit code from Finish and not on its texts.
void CDispatcherBench::StartDispatcher(CProcess& process, const std::vector<std::string>& arguments) const
{
    process.Start(u"/bin/sh", {u"-c", CString(Command(arguments))}, CString());
}

CDispatcherBench::CResult CDispatcherBench::Finish(CProcess& process) const
{
    // The wait is bounded, so a hung dispatcher fails the test and is killed instead of blocking
    // the whole suite.
    EXPECT_TRUE(process.Wait(120000)) << "the dispatcher did not end";
    if (process.IsRunning())
        process.Kill();
    return {process.GetExitCode(), m_folder.ReadBytes("out"), m_folder.ReadBytes("err")};
}

// Polls 6000 times at 10 ms, about a minute. Call it after WaitForStart, or the end of an earlier
// run may be taken for this one's.
bool CDispatcherBench::WaitForEnd() const
{
    for (int i = 0; i < 6000; ++i)
    {
        if (State().tEnded)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A leader in the state is not enough: "pids" must exist too, which shows that the fake has begun.
// That file outlives a run, so for a later run the previous leader's pid has to be passed to tell
// the two apart.
bool CDispatcherBench::WaitForStart(std::optional<pid_t> nLastLeader) const
{
    for (int i = 0; i < 6000; ++i)
    {
        const CSchedulerRunStateFile::CState state = State();
        if (state.nPid && !state.tEnded && state.nPid != nLastLeader &&
            std::filesystem::exists(m_folder.Path("record/pids")))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A missing log reads as empty text, which lets a test compare with "" to say that nothing was
// logged.
std::string CDispatcherBench::Log() const
{
    const std::filesystem::path path = m_folder.Path("home/.local/share/Orvane/Tasks/" + m_strId.ToUtf8() + ".log");
    return std::filesystem::exists(path) ? m_folder.ReadBytes(path) : std::string();
}

std::string CDispatcherBench::Recorded(const std::string& strName) const
{
    return std::filesystem::exists(m_folder.Path("record/" + strName)) ? m_folder.ReadBytes("record/" + strName)
                                                                       : std::string();
}

// True after any start since the "record" folder was last emptied, not just the latest one.
bool CDispatcherBench::WasStarted() const
{
    return std::filesystem::exists(m_folder.Path("record/pids"));
}

// The name of the effective user, given to the dispatcher as LOGNAME and used again in the
// expected values.
std::string CDispatcherBench::LoginName() const
{
    const passwd* pUser = ::getpwuid(::geteuid());
    return pUser != nullptr ? pUser->pw_name : "";
}
