#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "CCriticalSection.h"
#include "store/CSchedulerRunStateFile.h"
#include "CSchedulerTask.h"
#include "store/CSchedulerTaskRecord.h"
#include "store/CSchedulerTaskStore.h"
#include "triggers/CSchedulerTrigger.h"
#include "CString.h"
#include "ISchedulerClock.h"
#include "crontab/ISchedulerCrontab.h"
#include "store/ISchedulerRunState.h"
#include "PlatformTypes.h"

// The scheduler step's one door to the user's scheduled tasks: it lists, creates, changes and
// deletes the tasks of the task store by name (with or without ".job", in any case), and after
// every change rewrites the crontab's block from the store. A change stands only once the
// crontab is written; otherwise the task is put back as it was and the operation fails. The
// operations give their plain results (1/0, a text, a count) and keep the cause of the last
// failure for GetLastErrorText(), since the callers decide what to show. One re-entrant lock
// serializes the calls, as operations call each other while holding it. The crontab, the clock
// and the run state come from the caller, so the tests run without a real crontab or real runs.
class CSchedulerManager
{
public:
    // The login of the user this program runs as; empty when the system knows none.
    static CString GetLoginName();
    // strDispatcher: the absolute path of Orvane_Sched beside the running program, which the
    // crontab's lines start.
    CSchedulerManager(ISchedulerCrontab& crontab, const ISchedulerClock& clock, const ISchedulerRunState& runState,
                      CString strDispatcher);
    CSchedulerManager(const CSchedulerManager&) = delete;
    CSchedulerManager& operator=(const CSchedulerManager&) = delete;

    // The task name without a last ".job" in any case.
    static CString ToTaskName(const CString& strName);
    const CString& GetScriptsFolder() const { return m_strScriptsFolder; }
    const CSchedulerTaskStore& GetStore() const { return m_store; }
    // The clock the manager reads, so that the pages over it count "today" by the same time.
    const ISchedulerClock& GetClock() const { return m_clock; }

    // Rebuilds the list: the store's order cut into batches of five, the last batch first.
    // Unreadable task files are left out and named in the last error text.
    void Refresh();
    const std::vector<CSchedulerTask>& GetTasks() const { return m_tasks; }

    BOOL TaskExists(const CString& strName);
    BOOL CreateTask(const CString& strName);
    // Removes the task's record, state and log, and its script when this program wrote it.
    // 0 with the cause, a running task included.
    BOOL DeleteTask(const CString& strName);
    // Removes a task that has no application, as the undo of a creation whose next step failed:
    // such a task never had crontab lines, so the crontab is not touched (it may be the very
    // thing that failed). A task with an application is refused.
    BOOL DiscardUnscheduledTask(const CString& strName);
    // For a task made again under its name: the new script replaces the old one; the record keeps
    // its id and creation time, gets the new application and working folder, and starts again
    // without triggers, comment, flags or runs, with the environment of now.
    BOOL ReplaceTask(const CString& strName, const CString& strSessionName, const CString& strProgramFolder);

    BOOL SetComment(const CString& strName, const CString& strComment);
    CString GetComment(const CString& strName);
    // Only this user's login name is accepted: a task runs from this user's crontab. The password
    // is never kept. Turning run-only-if-logged-on off clears only that flag.
    BOOL SetAccount(const CString& strName, const CString& strAccount, const CString& strPassword,
                    BOOL bRunOnlyIfLoggedOn);
    // The account name only.
    CString GetAccount(const CString& strName);
    BOOL SetApplication(const CString& strName, const CString& strApplication, const CString& strWorkingDirectory);
    DWORD GetFlags(const CString& strName);
    BOOL SetFlags(const CString& strName, DWORD dwFlags);

    int GetTriggerCount(const CString& strName);
    // None for an index at or beyond the count.
    std::optional<CSchedulerTrigger> GetTrigger(const CString& strName, int nIndex);
    // AddTrigger and SetTrigger refuse a trigger that is not valid (CSchedulerTriggerCheck).
    BOOL AddTrigger(const CString& strName, const CSchedulerTrigger& trigger);
    BOOL DeleteTrigger(const CString& strName, int nIndex);
    BOOL SetTrigger(const CString& strName, int nIndex, const CSchedulerTrigger& trigger);

    // Rewrites the crontab's block from the store, healing a moved install or a failed change.
    BOOL SyncCrontab();
    CString GetLastErrorText() const;

    // Starts the task now through the dispatcher ("Orvane_Sched run <id>", detached); the run
    // is checked, logged and recorded as a scheduled one is. Nothing waits for it.
    BOOL RunTask(const CString& strName);
    // Stops the task's whole run, if one lasts (CSchedulerRunControl); the status shows the outcome.
    BOOL TerminateTask(const CString& strName);
    // The exit code the task's last run ended with; none before one ended.
    std::optional<int> GetLastExitCode(const CString& strName);

private:
    using CChange = std::function<void(CSchedulerTaskRecord&)>;

    BOOL Run(const std::function<void()>& fnOperation);
    BOOL ChangeTask(const CString& strName, const CChange& fnChange);
    CSchedulerTaskRecord ReadTask(const CString& strName) const;
    std::optional<CSchedulerTaskRecord> FindTask(const CString& strTaskName) const;
    void RefuseRunning(const CSchedulerTaskRecord& record) const;
    // Syncs the crontab; when that fails, calls fnRestore and throws the cause.
    void CommitOrRestore(const std::function<void()>& fnRestore);
    bool SyncFromStore(CString& strError);

    CCriticalSection m_lock;
    ISchedulerCrontab& m_crontab;
    const ISchedulerClock& m_clock;
    const ISchedulerRunState& m_runState;
    CString m_strDispatcher;
    CSchedulerTaskStore m_store;
    // The real runs, for starting and stopping them (m_runState may be a test's).
    CSchedulerRunStateFile m_runs;
    CString m_strScriptsFolder;
    CString m_strLastError;
    std::vector<CSchedulerTask> m_tasks;
};
