/*
 * Takes one command from the first look at the task's file to the recorded end of its run. Run
 * checks the task without the lock, so a fire that is not due leaves early; StartUnderLock repeats
 * the checks on a fresh record, and RunTask starts the script and lets the lock go once the start
 * is recorded. The run state file links one dispatcher to the next: its due moment says what has
 * been handled, and its process fields identify the run.
 */
#include "CDispatcher.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utmp.h>

#include "CDispatcherEnvironment.h"
#include "CDispatcherLogonCheck.h"
#include "CDispatcherSession.h"
#include "CDispatcherWatch.h"
#include "CPlatformException.h"
#include "crontab/CSchedulerCrontabProgram.h"
#include "CSchedulerException.h"
#include "store/CSchedulerFolders.h"
#include "manager/CSchedulerManager.h"
#include "scripts/CSchedulerScript.h"
#include "store/CSchedulerTaskLock.h"
#include "process/CProcess.h"
#include "process/CStopSignals.h"

// Members are set up in the order the header declares them, so the clock exists before the fire
// moment is read from it, and the store before m_runs. The command line and the error stream are
// held by reference and must outlive this object.
CDispatcher::CDispatcher(const CDispatcherCommandLine& commandLine, std::ostream& errors)
    : m_commandLine(commandLine), m_errors(errors), m_clock(commandLine.GetNow()), m_tFired(m_clock.Now()),
      m_store(CSchedulerFolders::GetTasksFolder()), m_runs(m_store)
{
}

int CDispatcher::Run()
{
    std::optional<CSchedulerTaskRecord> record;
    std::unique_ptr<CDispatcherLog> pLog;
    try
    {
        record = ReadTask();
        // The index counts from 0: for a task with two triggers, 2 is already out of range. A run
        // names no trigger and skips that test.
        if (!record || (IsFire() && m_commandLine.GetTrigger() >= record->triggers.size()))
            return Heal();
        // A fire that is not due ends here with status 0, before a log is opened or the lock is
        // taken.
        if (IsFire() && !Guard(*record))
            return 0;
        pLog = std::make_unique<CDispatcherLog>(m_store.GetLogPath(record->strId));
    }
    catch (const CPlatformException& error)
    {
        m_errors << error.GetErrMessage().ToUtf8() << "\n";
        return 1;
    }
    StartUnderLock(*pLog);
    return 0;
}

std::optional<CSchedulerTaskRecord> CDispatcher::ReadTask() const
{
    if (m_store.GetFolder().IsEmpty())
        throw CSchedulerException(ENOENT, u"No folder for the task store: neither XDG_DATA_HOME nor HOME is set");
    const CString strPath = m_store.GetRecordPath(m_commandLine.GetId());
    struct stat info {};
    if (::stat(strPath.ToUtf8().c_str(), &info) != 0)
    {
        // Only a file that does not exist counts as a deleted task. Other errors must throw,
        // because an empty result sends Run to Heal, and a store that cannot be read would then
        // pass for a task that is gone.
        if (errno == ENOENT)
            return std::nullopt;
        throw CSchedulerException(CPlatformException::FromErrno(u"Cannot read the task file " + strPath));
    }
    return m_store.Read(m_commandLine.GetId());
}

std::optional<CSchedulerDueMoment> CDispatcher::Guard(const CSchedulerTaskRecord& record) const
{
    // Callers check the index against this same record first; nothing is checked here.
    const CSchedulerTrigger& trigger = record.triggers[m_commandLine.GetTrigger()];
    return CSchedulerOccurrence(trigger).DueAt(m_tFired, m_runs.Read(record.strId).tDue);
}

int CDispatcher::Heal() const
{
    CSchedulerCrontabProgram crontab;
    // The crontab's lines name the dispatcher by its own path, beside the program.
    CSchedulerManager manager(crontab, m_clock, m_runs, CProcess::GetOwnPath());
    if (!manager.SyncCrontab())
    {
        m_errors << "The crontab's lines of a task that is gone could not be removed: "
                 << manager.GetLastErrorText().ToUtf8() << "\n";
        return 1;
    }
    // The stale crontab line was all that a fire was about, so it ends well. Whoever asked for a
    // run still has to learn that the task does not exist.
    if (IsFire())
        return 0;
    m_errors << "There is no task with the id " << m_commandLine.GetId().ToUtf8() << ".\n";
    return 1;
}

void CDispatcher::StartUnderLock(CDispatcherLog& log)
{
    // A stop asked for from here on stops the run as soon as it has started.
    CStopSignals::Install();
    std::unique_ptr<CSchedulerTaskLock> pLock;
    std::optional<CSchedulerTaskRecord> record;
    try
    {
        pLock = std::make_unique<CSchedulerTaskLock>(m_store, m_commandLine.GetId());
        // Read again under the lock: the task may have changed while the lock was waited for.
        record = ReadTask();
    }
    catch (const CPlatformException& error)
    {
        log.WriteLine(m_clock.Now(), u"Not started: " + error.GetErrMessage());
        return;
    }
    if (!record || (IsFire() && m_commandLine.GetTrigger() >= record->triggers.size()))
    {
        log.WriteLine(m_clock.Now(), u"Not started: the task or its trigger was deleted.");
        return;
    }
    // Stays empty for a run. Further on, that alone decides whether a moment is recorded, what the
    // start line says and whether the run can have a stop time.
    std::optional<CSchedulerDueMoment> due;
    if (IsFire() && !(due = Guard(*record)))
        return;   // another fire started this moment while the lock was waited for
    if (const CString strRefusal = Refusal(*record); !strRefusal.IsEmpty())
    {
        log.WriteLine(m_clock.Now(), u"Not started: " + strRefusal);
        // A run has no due moment to use up, so its refusal leaves the state file untouched.
        if (due)
            RecordRefused(*due, log);
        return;
    }
    RunTask(*record, due, log, std::move(pLock));
}

CString CDispatcher::Refusal(const CSchedulerTaskRecord& record) const
{
    // The first reason that applies is the one logged: a task that is disabled while its run goes
    // on is reported as still running.
    if (m_runs.IsRunning(m_runs.Read(record.strId)))
        return u"the task is still running.";
    if ((record.dwFlags & CSchedulerTaskRecord::TASK_FLAG_DISABLED) != 0)
        return u"the task is disabled.";
    const CString strAccount = record.strAccount.IsEmpty() ? CSchedulerManager::GetLoginName() : record.strAccount;
    if ((record.dwFlags & CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON) != 0 &&
        !CDispatcherLogonCheck(CString(_PATH_UTMP)).IsLoggedOn(strAccount))
        return u"the task runs only while " + strAccount + u" is logged on, and " + strAccount + u" is not.";
    if (record.strApplication.IsEmpty())
        return u"the task has no script.";
    return CString();
}

// Called with the task's lock held. It owns the lock, so each way out releases it, the failed
// start included.
void CDispatcher::RunTask(const CSchedulerTaskRecord& record, std::optional<CSchedulerDueMoment> due,
                          CDispatcherLog& log, std::unique_ptr<CSchedulerTaskLock> pLock)
{
    CSchedulerProcessTable processes;
    CDispatcherSession session(processes);
    CDispatcherSession::BecomeSubreaper();
    try
    {
        // Reading is enough, since the script is handed to /bin/sh and needs no execute
        // permission. Checking before the start puts the reason in the log in plain words.
        if (::access(record.strApplication.ToUtf8().c_str(), R_OK) != 0)
            throw CSchedulerException(CPlatformException::FromErrno(u"Cannot read the script " + record.strApplication));
        const char* pszHome = std::getenv("HOME");
        const CString strFolder = !record.strWorkingDirectory.IsEmpty() ? record.strWorkingDirectory
                                  : pszHome != nullptr                  ? CString(pszHome)
                                                                        : CString(u"/");
        session.Start(record.strApplication, strFolder,
                      IsFire() ? CDispatcherEnvironment::OfFire(record) : CDispatcherEnvironment::OfRun(record));
    }
    catch (const CPlatformException& error)
    {
        log.WriteLine(m_clock.Now(), u"Not started: " + error.GetErrMessage());
        RecordNotStarted(due);
        return;
    }
    CString strStarter = due ? CString() : CString(u"run");
    // People count triggers from 1, so index 0 is logged as "trigger 1".
    if (due)
        strStarter.Format(u"trigger %d", static_cast<int>(m_commandLine.GetTrigger()) + 1);
    log.WriteLine(m_clock.Now(), u"Start (" + strStarter + u"): /bin/sh " + CSchedulerScript::Quote(record.strApplication));
    CSchedulerRunStateFile::CState state = StartedState(session, due);
    // The state has to be written before the lock goes: a dispatcher waiting for the lock reads it
    // next and must find this run and its moment. Keeping the lock during the watch would leave
    // later fires waiting instead of being refused.
    WriteState(state, log);
    pLock.reset();

    std::optional<std::time_t> tStopAt;
    const CSchedulerTrigger* pTrigger = due ? &record.triggers[m_commandLine.GetTrigger()] : nullptr;
    // Without the flag, or with a duration of zero, no stop time is set and the trigger does not
    // limit the run.
    if (pTrigger != nullptr && (pTrigger->rgFlags & CSchedulerTrigger::FLAG_KILL_AT_DURATION_END) != 0 &&
        pTrigger->MinutesDuration > 0)
        tStopAt = due->tWindowEnd;
    // Returns when the run is over, so the exit code is read only afterwards. The state still
    // holds the values from the start, and the end is added to them.
    state.end = CDispatcherWatch(session, log, m_clock).Watch(tStopAt, m_commandLine.GetGraceSeconds());
    state.tEnded = m_clock.Now();
    state.nExitCode = session.GetExitCode();
    CString strEnd;
    strEnd.Format(u"Ended with exit code %d (", session.GetExitCode());
    log.WriteLine(m_clock.Now(), strEnd + CSchedulerRunStateFile::GetEndText(state.end) + u")");
    WriteEndState(state, log);
}

CSchedulerRunStateFile::CState CDispatcher::StartedState(const CDispatcherSession& session,
                                                         std::optional<CSchedulerDueMoment> due) const
{
    CSchedulerRunStateFile::CState state;
    state.tLastStarted = m_clock.Now();
    // A run starts no due moment, so it carries over the one already handled. Leaving it empty
    // would make the next fire forget that moment.
    state.tDue = due ? std::optional<std::time_t>(due->tMoment) : m_runs.Read(m_commandLine.GetId()).tDue;
    // A process id can be used again, so it is kept with its start time, and the boot id tells
    // apart equal values from different boots.
    state.nPid = session.GetLeader();
    state.nLeaderStart = session.GetLeaderStart();
    state.strBootId = m_runs.GetProcesses().GetBootId();
    state.nDispatcherPid = ::getpid();
    if (const std::optional<CSchedulerProcess> self = m_runs.GetProcesses().Find(::getpid()))
        state.nDispatcherStart = self->nStartTicks;
    return state;
}

// Works on the state already stored, so the last real start stays known. The old process id and
// exit code are cleared, or the earlier run's result would seem to belong to this attempt. A
// fire's moment counts as handled even though nothing ran.
void CDispatcher::RecordNotStarted(std::optional<CSchedulerDueMoment> due) const
{
    CSchedulerRunStateFile::CState state = m_runs.Read(m_commandLine.GetId());
    if (due)
        state.tDue = due->tMoment;
    state.nPid.reset();
    state.nExitCode.reset();
    state.tEnded = m_clock.Now();
    state.end = CSchedulerRunStateFile::CEnd::NotStarted;
    try
    {
        m_runs.Write(m_commandLine.GetId(), state);
    }
    catch (const CPlatformException&)
    {
        // The log already says the run did not start.
    }
}

// A moment refused is handled as a started one: a later fire never starts it. The rest of the
// state, a run that still goes on, stays as it is.
void CDispatcher::RecordRefused(const CSchedulerDueMoment& due, CDispatcherLog& log) const
{
    CSchedulerRunStateFile::CState state = m_runs.Read(m_commandLine.GetId());
    state.tDue = due.tMoment;
    WriteState(state, log);
}

// Moments refused while the run went on were recorded meanwhile, under the task's lock; taking
// it keeps them.
void CDispatcher::WriteEndState(CSchedulerRunStateFile::CState state, CDispatcherLog& log) const
{
    // Declared outside the try block so that the lock is held until the state is written. If it
    // cannot be had, the failure is logged and the end is recorded all the same.
    std::unique_ptr<CSchedulerTaskLock> pLock;
    try
    {
        pLock = std::make_unique<CSchedulerTaskLock>(m_store, m_commandLine.GetId());
    }
    catch (const CPlatformException& error)
    {
        log.WriteLine(m_clock.Now(), error.GetErrMessage());
    }
    // The later moment wins. If the run started for 22:00 and a fire at 22:05 was refused
    // meanwhile, the file says 22:05 while this state still says 22:00; writing 22:00 back would
    // make 22:05 look unhandled.
    if (const std::optional<std::time_t> tHandled = m_runs.Read(m_commandLine.GetId()).tDue;
        tHandled && (!state.tDue || *tHandled > *state.tDue))
        state.tDue = tHandled;
    WriteState(state, log);
}

void CDispatcher::WriteState(const CSchedulerRunStateFile::CState& state, CDispatcherLog& log) const
{
    // A failed write costs the record, not the run: it is logged and the caller carries on.
    try
    {
        m_runs.Write(m_commandLine.GetId(), state);
    }
    catch (const CPlatformException& error)
    {
        log.WriteLine(m_clock.Now(), error.GetErrMessage());
    }
}
