#pragma once
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>

#include "CDispatcherClock.h"
#include "CDispatcherCommandLine.h"
#include "CDispatcherLog.h"
#include "CDispatcherSession.h"
#include "rules/CSchedulerOccurrence.h"
#include "store/CSchedulerRunStateFile.h"
#include "store/CSchedulerTaskLock.h"
#include "store/CSchedulerTaskRecord.h"
#include "store/CSchedulerTaskStore.h"

// What Orvane_Sched does for one command line: reads the task, asks the trigger's rule whether
// a fire is due, opens the task's log, and under the task's lock refuses a task that runs,
// is disabled or whose account is not logged on when it must be (recording the refused moment,
// which is then never started); otherwise it starts the task's script in a session of its own,
// records the run, and watches it to its end. A task or trigger that is gone heals the
// crontab's block instead. Failures before the log is open go to standard error, which cron
// mails, with exit status 1; after that every refusal is a line of the log and nothing more is
// printed, so a normal run sends no mail.
class CDispatcher
{
public:
    CDispatcher(const CDispatcherCommandLine& commandLine, std::ostream& errors);

    // The program's exit status.
    int Run();

private:
    bool IsFire() const { return m_commandLine.GetVerb() == CDispatcherCommandLine::CVerb::Fire; }
    // The task, or none when its file is gone; throws when the store cannot be read.
    std::optional<CSchedulerTaskRecord> ReadTask() const;
    // The due moment the fired trigger starts now, if any.
    std::optional<CSchedulerDueMoment> Guard(const CSchedulerTaskRecord& record) const;
    int Heal() const;
    // Steps from the task's lock on; the log is open.
    void StartUnderLock(CDispatcherLog& log);
    // Why the task is not started now, or empty.
    CString Refusal(const CSchedulerTaskRecord& record) const;
    void RunTask(const CSchedulerTaskRecord& record, std::optional<CSchedulerDueMoment> due, CDispatcherLog& log,
                 std::unique_ptr<CSchedulerTaskLock> pLock);
    CSchedulerRunStateFile::CState StartedState(const CDispatcherSession& session,
                                               std::optional<CSchedulerDueMoment> due) const;
    void RecordNotStarted(std::optional<CSchedulerDueMoment> due) const;
    void RecordRefused(const CSchedulerDueMoment& due, CDispatcherLog& log) const;
    // The state at the run's end, keeping a later due moment recorded while it ran.
    void WriteEndState(CSchedulerRunStateFile::CState state, CDispatcherLog& log) const;
    void WriteState(const CSchedulerRunStateFile::CState& state, CDispatcherLog& log) const;

    const CDispatcherCommandLine& m_commandLine;
    std::ostream& m_errors;
    CDispatcherClock m_clock;
    // When cron fired the line: the guard judges the fire at that moment, however long the
    // task's lock was waited for, so a fire just within the hour is not lost to the wait.
    std::time_t m_tFired = 0;
    CSchedulerTaskStore m_store;
    CSchedulerRunStateFile m_runs;
};
