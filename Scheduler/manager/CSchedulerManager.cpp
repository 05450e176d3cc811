/*
 * Keeps the scheduled tasks as records in a store and makes the crontab follow them. A change runs
 * inside Run, which turns a platform exception into FALSE and an error text; it takes m_lock, then
 * the store's file lock, then the task's lock, writes the record and calls CommitOrRestore. That
 * rebuilds the crontab lines from the whole store and undoes the change when this fails. Lookups
 * by name read the store afresh, while m_tasks is a snapshot that Refresh fills.
 */
#include "CSchedulerManager.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <unistd.h>

#include "CFileLock.h"
#include "CGuid.h"
#include "CPlatformException.h"
#include "crontab/CSchedulerCrontabSync.h"
#include "CSchedulerException.h"
#include "store/CSchedulerFolders.h"
#include "runs/CSchedulerRunControl.h"
#include "scripts/CSchedulerScript.h"
#include "store/CSchedulerTaskLock.h"
#include "store/CSchedulerTaskStatus.h"
#include "triggers/CSchedulerTriggerCheck.h"
#include "CSingleLock.h"

namespace
{
constexpr int kBatchSize = 5;
constexpr char16_t kJobExtension[] = u".job";

// The bytes of a file, none when it is missing.
std::optional<std::string> ReadBytes(const CString& strPath)
{
    // The error_code form makes a failed check count as no file instead of throwing. An empty file
    // gives an empty string, not nullopt, so PutBackScript later writes it back empty rather than
    // removing it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(strPath.ToUtf8(), error))
        return std::nullopt;
    std::ifstream file(strPath.ToUtf8(), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void PutBackScript(const CString& strPath, const std::optional<std::string>& oldBytes)
{
    // No old bytes means there was no script before, so putting back is removing the new one.
    if (!oldBytes)
    {
        CSchedulerScript::Remove(strPath);
        return;
    }
    std::ofstream file(strPath.ToUtf8(), std::ios::binary | std::ios::trunc);
    file << *oldBytes;
    // The explicit flush brings out write errors here; the destructor would swallow them.
    if (!file.flush())
        throw CSchedulerException(u"Cannot put back the script " + strPath);
}

} // namespace

CSchedulerManager::CSchedulerManager(ISchedulerCrontab& crontab, const ISchedulerClock& clock,
                                     const ISchedulerRunState& runState, CString strDispatcher)
    : m_crontab(crontab), m_clock(clock), m_runState(runState), m_strDispatcher(std::move(strDispatcher)),
      m_store(CSchedulerFolders::GetTasksFolder()), m_runs(m_store), m_strScriptsFolder(CSchedulerFolders::GetScriptsFolder())
{
}

CString CSchedulerManager::ToTaskName(const CString& strName)
{
    const int nExtension = CString(kJobExtension).GetLength();
    // The extension is matched without regard to case and cut once: "Backup.JOB" becomes "Backup"
    // and "a.job.job" becomes "a.job". A name that is just ".job" stays, because cutting it would
    // leave nothing.
    if (strName.GetLength() > nExtension && strName.Right(nExtension).CompareNoCase(kJobExtension) == 0)
        return strName.Left(strName.GetLength() - nExtension);
    return strName;
}

void CSchedulerManager::Refresh()
{
    CSingleLock lock(&m_lock, TRUE);
    // The snapshot is emptied before the store is read, so after a failed List it holds no tasks
    // rather than outdated ones.
    m_tasks.clear();
    std::vector<CString> unreadable;
    std::vector<CSchedulerTaskRecord> records;
    try
    {
        records = m_store.List(unreadable);
    }
    catch (const CPlatformException& error)
    {
        m_strLastError = error.GetErrMessage();
        return;
    }
    // One moment serves all tasks, so their statuses agree with each other.
    const std::time_t tNow = m_clock.Now();
    // Each batch of five goes in front of the ones before it: the last batch comes first.
    for (std::size_t nBatch = 0; nBatch < records.size(); nBatch += kBatchSize)
    {
        std::vector<CSchedulerTask> batch;
        // The upper bound is cut to the number of records. Seven records make the batches 1 to 5
        // and 6 to 7, and the list ends up as 6, 7, 1, 2, 3, 4, 5: order is kept inside a batch.
        for (std::size_t n = nBatch; n < std::min(records.size(), nBatch + kBatchSize); ++n)
            batch.emplace_back(records[n], CSchedulerTaskStatus::Of(records[n], m_runState, tNow), this);
        m_tasks.insert(m_tasks.begin(), batch.begin(), batch.end());
    }
    // Unreadable files do not fail the refresh; the readable tasks are listed and the reasons go
    // into the error text.
    if (!unreadable.empty())
    {
        m_strLastError = u"Task files left out:";
        for (const CString& strReason : unreadable)
            m_strLastError += u" " + strReason + u";";
    }
}

BOOL CSchedulerManager::TaskExists(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    // FALSE can also mean that the lookup failed; the cause is then in the last error text.
    BOOL bExists = FALSE;
    Run([&] { bExists = FindTask(ToTaskName(strName)).has_value() ? TRUE : FALSE; });
    return bExists;
}

BOOL CSchedulerManager::CreateTask(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    return Run([&] {
        const CString strTaskName = ToTaskName(strName);
        CSchedulerScript::CheckTaskName(strTaskName);
        m_store.Require();
        const CFileLock storeLock(m_store.GetStoreLockPath(), u"task store");
        // The check and the write happen under the same store lock, so no other holder of that
        // lock can add the name in between. FindTask ignores case, so "backup" is refused when
        // "Backup" exists.
        if (FindTask(strTaskName))
            throw CSchedulerException(EEXIST, u"A task named \"" + strTaskName + u"\" exists already");
        CSchedulerTaskRecord record;
        const CString strGuid = CGuid::NewText();
        // The id is the GUID text without its first and last character; a text of 38 characters
        // leaves 36.
        record.strId = strGuid.Mid(1, strGuid.GetLength() - 2);
        record.strName = strTaskName;
        record.tCreated = m_clock.Now();
        record.environment = CSchedulerTaskRecord::RecordEnvironment();
        const CSchedulerTaskLock taskLock(m_store, record.strId);
        m_store.Write(record);
        // A new record has no application yet and so adds no crontab lines, but the sync must
        // still succeed for the task to stay.
        CommitOrRestore([&] {
            m_store.Remove(record.strId);
            m_store.RemoveCompanions(record.strId);
        });
    });
}

BOOL CSchedulerManager::DeleteTask(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    return Run([&] {
        m_store.Require();
        const CFileLock storeLock(m_store.GetStoreLockPath(), u"task store");
        const CSchedulerTaskRecord old = ReadTask(strName);
        const CSchedulerTaskLock taskLock(m_store, old.strId);
        RefuseRunning(old);
        // The record goes before the sync, because the crontab is built from what the store then
        // lists. Companions and the script go only after the sync has succeeded: the undo step can
        // write back the record but not those.
        m_store.Remove(old.strId);
        CommitOrRestore([&] { m_store.Write(old); });
        m_store.RemoveCompanions(old.strId);
        // strApplication may name a program set through SetApplication, so the file is removed
        // only when IsWrittenFor accepts it.
        if (CSchedulerScript::IsWrittenFor(old, m_strScriptsFolder))
            CSchedulerScript::Remove(old.strApplication);
    });
}

BOOL CSchedulerManager::DiscardUnscheduledTask(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    return Run([&] {
        m_store.Require();
        const CFileLock storeLock(m_store.GetStoreLockPath(), u"task store");
        const CSchedulerTaskRecord old = ReadTask(strName);
        const CSchedulerTaskLock taskLock(m_store, old.strId);
        // Without an application the task has no crontab lines. That is why this path needs no
        // sync and works even when the crontab cannot be read or written.
        if (!old.strApplication.IsEmpty())
            throw CSchedulerException(u"The task \"" + old.strName + u"\" has an application: delete it instead");
        RefuseRunning(old);
        m_store.Remove(old.strId);
        m_store.RemoveCompanions(old.strId);
    });
}

BOOL CSchedulerManager::ReplaceTask(const CString& strName, const CString& strSessionName,
                                    const CString& strProgramFolder)
{
    CSingleLock lock(&m_lock, TRUE);
    return Run([&] {
        CSchedulerScript::CheckSessionName(strSessionName);
        m_store.Require();
        const CFileLock storeLock(m_store.GetStoreLockPath(), u"task store");
        const CSchedulerTaskRecord old = ReadTask(strName);
        const CSchedulerTaskLock taskLock(m_store, old.strId);
        RefuseRunning(old);
        const CString strScript = CSchedulerScript::GetPath(m_strScriptsFolder, old.strName);
        // The old bytes must be taken before Write replaces the script, as both undo paths below
        // need them.
        const std::optional<std::string> oldScript = ReadBytes(strScript);
        CSchedulerScript::Write(strScript, strSessionName, strProgramFolder);
        // The record is built anew, not copied: id, name, creation time and account carry over,
        // while comment, flags and triggers fall back to their defaults. Keeping the id keeps the
        // task's identity in the store and its lock.
        CSchedulerTaskRecord record;
        record.strId = old.strId;
        record.strName = old.strName;
        record.tCreated = old.tCreated;
        record.strAccount = old.strAccount;
        record.strApplication = strScript;
        record.strWorkingDirectory = strProgramFolder;
        record.environment = CSchedulerTaskRecord::RecordEnvironment();
        try
        {
            // A failure here comes before CommitOrRestore and its undo step, so the script is put
            // back by hand and the exception goes on to Run.
            m_store.Write(record);
        }
        catch (const CPlatformException&)
        {
            PutBackScript(strScript, oldScript);
            throw;
        }
        CommitOrRestore([&] {
            m_store.Write(old);
            PutBackScript(strScript, oldScript);
        });
        // Earlier runs are dropped only once the replacement stands; a task that was put back
        // keeps them.
        m_store.RemoveRuns(old.strId);
    });
}

BOOL CSchedulerManager::SetComment(const CString& strName, const CString& strComment)
{
    // Even a comment goes through the crontab sync. The lines do not contain it, so the crontab
    // text normally stays equal and is not written, but a crontab that cannot be read still undoes
    // the change.
    return ChangeTask(strName, [&](CSchedulerTaskRecord& record) { record.strComment = strComment; });
}

CString CSchedulerManager::GetComment(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    // An empty result means either no comment or a failed lookup; only the latter sets the error
    // text.
    CString strComment;
    Run([&] { strComment = ReadTask(strName).strComment; });
    return strComment;
}

BOOL CSchedulerManager::SetAccount(const CString& strName, const CString& strAccount, const CString& /*strPassword*/,
                                   BOOL bRunOnlyIfLoggedOn)
{
    CSingleLock lock(&m_lock, TRUE);
    const CString strLogin = GetLoginName();
    // An unknown login gives an empty name, which is refused outright so that an empty account
    // cannot match it.
    if (strLogin.IsEmpty() || strAccount != strLogin)
    {
        m_strLastError = u"A task runs as the user who made it: the account must be \"" + strLogin + u"\", not \"" +
                         strAccount + u"\"";
        return FALSE;
    }
    return ChangeTask(strName, [&](CSchedulerTaskRecord& record) {
        record.strAccount = strAccount;
        // Only this one bit is touched and the other flags survive, whereas SetFlags replaces the
        // whole value.
        if (bRunOnlyIfLoggedOn)
            record.dwFlags |= CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON;
        else
            record.dwFlags &= ~CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON;
    });
}

CString CSchedulerManager::GetAccount(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    CString strAccount;
    Run([&] { strAccount = ReadTask(strName).strAccount; });
    return strAccount;
}

BOOL CSchedulerManager::SetApplication(const CString& strName, const CString& strApplication,
                                       const CString& strWorkingDirectory)
{
    return ChangeTask(strName, [&](CSchedulerTaskRecord& record) {
        // The sync in ChangeTask treats a task with an empty application as having no lines, so
        // setting one can bring its triggers into the crontab and clearing it takes them out.
        record.strApplication = strApplication;
        record.strWorkingDirectory = strWorkingDirectory;
    });
}

DWORD CSchedulerManager::GetFlags(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    // 0 is also the answer when the task cannot be read.
    DWORD dwFlags = 0;
    Run([&] { dwFlags = ReadTask(strName).dwFlags; });
    return dwFlags;
}

BOOL CSchedulerManager::SetFlags(const CString& strName, DWORD dwFlags)
{
    return ChangeTask(strName, [&](CSchedulerTaskRecord& record) { record.dwFlags = dwFlags; });
}

int CSchedulerManager::GetTriggerCount(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    int nCount = 0;
    Run([&] { nCount = static_cast<int>(ReadTask(strName).triggers.size()); });
    return nCount;
}

std::optional<CSchedulerTrigger> CSchedulerManager::GetTrigger(const CString& strName, int nIndex)
{
    CSingleLock lock(&m_lock, TRUE);
    // GetTriggerCount takes m_lock again on the same thread, so the lock has to be re-entrant. It
    // returns 0 for a task that cannot be read, which makes every index out of range here.
    if (nIndex < 0 || nIndex >= GetTriggerCount(strName))
        return std::nullopt;
    std::optional<CSchedulerTrigger> trigger;
    Run([&] {
        const CSchedulerTaskRecord record = ReadTask(strName);
        // The record is read a second time, and m_lock does not guard the store's files against
        // other processes, so the index is checked against this reading too.
        if (static_cast<std::size_t>(nIndex) < record.triggers.size())
            trigger = record.triggers[static_cast<std::size_t>(nIndex)];
    });
    return trigger;
}

BOOL CSchedulerManager::AddTrigger(const CString& strName, const CSchedulerTrigger& trigger)
{
    CSingleLock lock(&m_lock, TRUE);
    CString strReason;
    // The check comes before the store is touched, so an invalid trigger costs no file lock and no
    // sync.
    if (!CSchedulerTriggerCheck::IsValid(trigger, &strReason))
    {
        m_strLastError = u"The trigger is not valid: " + strReason;
        return FALSE;
    }
    // Appending leaves the existing indexes as they are; the crontab lines refer to triggers by
    // index.
    return ChangeTask(strName, [&](CSchedulerTaskRecord& record) { record.triggers.push_back(trigger); });
}

BOOL CSchedulerManager::DeleteTrigger(const CString& strName, int nIndex)
{
    return ChangeTask(strName, [&](CSchedulerTaskRecord& record) {
        // Throwing from the change happens before ChangeTask writes, so there is nothing to undo.
        // The message counts from 1: index 2 is reported as trigger 3.
        if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= record.triggers.size())
            throw CSchedulerException(u"The task has no trigger " + CString(std::to_string(nIndex + 1)));
        // Later triggers move down by one, so index 3 becomes 2. The sync that follows writes
        // their lines with the new indexes.
        record.triggers.erase(record.triggers.begin() + nIndex);
    });
}

BOOL CSchedulerManager::SetTrigger(const CString& strName, int nIndex, const CSchedulerTrigger& trigger)
{
    CSingleLock lock(&m_lock, TRUE);
    CString strReason;
    if (!CSchedulerTriggerCheck::IsValid(trigger, &strReason))
    {
        m_strLastError = u"The trigger is not valid: " + strReason;
        return FALSE;
    }
    return ChangeTask(strName, [&](CSchedulerTaskRecord& record) {
        if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= record.triggers.size())
            throw CSchedulerException(u"The task has no trigger " + CString(std::to_string(nIndex + 1)));
        // Replacing in place keeps the indexes of the other triggers.
        record.triggers[static_cast<std::size_t>(nIndex)] = trigger;
    });
}

BOOL CSchedulerManager::SyncCrontab()
{
    CSingleLock lock(&m_lock, TRUE);
    return Run([&] {
        m_store.Require();
        const CFileLock storeLock(m_store.GetStoreLockPath(), u"task store");
        // The store was not changed, so the undo step is empty and a failure only reports its
        // cause.
        CommitOrRestore([] {});
    });
}

BOOL CSchedulerManager::RunTask(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    // An unknown name throws in ReadTask before Start is called. No record is written here, so the
    // store lock is not taken.
    return Run([&] { CSchedulerRunControl(m_runs, m_strDispatcher).Start(ReadTask(strName).strId); });
}

BOOL CSchedulerManager::TerminateTask(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    return Run([&] { CSchedulerRunControl(m_runs, m_strDispatcher).Stop(ReadTask(strName).strId); });
}

std::optional<int> CSchedulerManager::GetLastExitCode(const CString& strName)
{
    CSingleLock lock(&m_lock, TRUE);
    std::optional<int> nExitCode;
    Run([&] { nExitCode = m_runState.GetLastExitCode(ReadTask(strName).strId); });
    return nExitCode;
}

CString CSchedulerManager::GetLastErrorText() const
{
    // A later success does not clear this text, so it describes the last call only when that call
    // failed.
    return m_strLastError;
}

BOOL CSchedulerManager::Run(const std::function<void()>& fnOperation)
{
    // The operation's locals are gone by the time the handler runs, so its file locks are already
    // released. Exceptions of other types pass through to the caller.
    try
    {
        fnOperation();
        return TRUE;
    }
    catch (const CPlatformException& error)
    {
        m_strLastError = error.GetErrMessage();
        return FALSE;
    }
}

BOOL CSchedulerManager::ChangeTask(const CString& strName, const CChange& fnChange)
{
    CSingleLock lock(&m_lock, TRUE);
    return Run([&] {
        m_store.Require();
        const CFileLock storeLock(m_store.GetStoreLockPath(), u"task store");
        // The task's lock is made from the id, so the name has to be resolved before it can be
        // taken.
        const CString strId = ReadTask(strName).strId;
        const CSchedulerTaskLock taskLock(m_store, strId);
        // Read again under the task's lock: that record is the one put back on failure.
        const CSchedulerTaskRecord old = m_store.Read(strId);
        // The change works on a copy: if fnChange throws, the store is untouched, and old stays
        // intact for the undo step.
        CSchedulerTaskRecord record = old;
        fnChange(record);
        m_store.Write(record);
        CommitOrRestore([&] { m_store.Write(old); });
    });
}

CSchedulerTaskRecord CSchedulerManager::ReadTask(const CString& strName) const
{
    // Callers may pass the name with or without its extension; "Backup.job" finds the task
    // "Backup".
    const CString strTaskName = ToTaskName(strName);
    std::optional<CSchedulerTaskRecord> record = FindTask(strTaskName);
    if (!record)
        throw CSchedulerException(ENOENT, u"There is no task named \"" + strTaskName + u"\"");
    return *record;
}

std::optional<CSchedulerTaskRecord> CSchedulerManager::FindTask(const CString& strTaskName) const
{
    // The reasons are collected but not reported here, so a task whose file cannot be read counts
    // as not found.
    std::vector<CString> unreadable;
    for (CSchedulerTaskRecord& record : m_store.List(unreadable))
    {
        // The first match wins. The move is needed because record is a reference and would
        // otherwise be copied out of the list.
        if (record.strName.CompareNoCase(strTaskName) == 0)
            return std::move(record);
    }
    return std::nullopt;
}

void CSchedulerManager::RefuseRunning(const CSchedulerTaskRecord& record) const
{
    // Callers ask this with the task's lock held and before their first write, so a refusal leaves
    // nothing to undo.
    if (m_runState.IsRunning(record.strId))
        throw CSchedulerException(EBUSY, u"The task is running; stop it first.");
}

void CSchedulerManager::CommitOrRestore(const std::function<void()>& fnRestore)
{
    // Call this after the store holds the new state. When the sync reports failure it throws even
    // if the undo worked, so that Run returns FALSE for a change that did not last.
    CString strError;
    if (SyncFromStore(strError))
        return;
    CString strCause = u"The crontab could not be written, so nothing was changed: " + strError;
    try
    {
        fnRestore();
    }
    catch (const CPlatformException& error)
    {
        // A failing undo must not hide the first error, so the message then carries both causes.
        strCause = u"The crontab could not be written (" + strError + u"), and the task could not be put back: " +
                   error.GetErrMessage();
    }
    throw CSchedulerException(strCause);
}

bool CSchedulerManager::SyncFromStore(CString& strError)
{
    std::vector<CString> unreadable;
    std::vector<CSchedulerCronTask> tasks;
    // The lines are rebuilt from all listed tasks, not just the changed one, because the whole
    // block is replaced. Triggers can be moved out since this list is used nowhere else.
    for (CSchedulerTaskRecord& record : m_store.List(unreadable))
        tasks.push_back({record.strId, record.dwFlags, !record.strApplication.IsEmpty(), std::move(record.triggers)});
    CSchedulerCrontabSync sync(m_crontab, m_strDispatcher);
    return sync.Sync(tasks, m_clock.Now(), strError);
}

CString CSchedulerManager::GetLoginName()
{
    // The effective user is the one whose rights the process has. getpwuid returns null for a user
    // without an entry, which gives the empty name that SetAccount refuses.
    const passwd* pUser = ::getpwuid(::geteuid());
    return pUser != nullptr && pUser->pw_name != nullptr ? CString(pUser->pw_name) : CString();
}
