#pragma once
#include <vector>

#include "CSchedulerTaskRecord.h"
#include "CString.h"

// The folder of task files: "<id>.task" (the record, 0600), "<id>.lock" (held while one task
// changes or the dispatcher decides to start it), "<id>.state" (its runs) and "<id>.log". A
// record is written to a temporary file renamed over it, so a reader sees the old record or the
// new one, never a part. The store's own lock ("store.lock") serializes whole changes, the
// crontab's rewrite included; whoever takes both locks takes the store's first.
class CSchedulerTaskStore
{
public:
    // strFolder with its trailing "/".
    explicit CSchedulerTaskStore(CString strFolder);

    const CString& GetFolder() const { return m_strFolder; }
    CString GetStoreLockPath() const;
    CString GetRecordPath(const CString& strId) const;
    CString GetTaskLockPath(const CString& strId) const;
    CString GetStatePath(const CString& strId) const;
    CString GetLogPath(const CString& strId) const;

    // Creates the folder (0700) when missing; throws CSchedulerException.
    void Require() const;

    // Every readable record in list order: creation time (whole seconds), then name in any case,
    // then id. A file that cannot be read stays as it is and is named, with the reason, in
    // rUnreadable. A temporary file whose writer was killed before its rename is removed.
    std::vector<CSchedulerTaskRecord> List(std::vector<CString>& rUnreadable) const;
    // Throws CSchedulerException naming the file.
    CSchedulerTaskRecord Read(const CString& strId) const;
    void Write(const CSchedulerTaskRecord& record) const;
    // Removes the record; throws when it cannot.
    void Remove(const CString& strId) const;
    // Removes the task's state, log and lock files, those that exist; throws when one stays.
    void RemoveCompanions(const CString& strId) const;
    // Removes the task's state and log (a task made again starts without runs).
    void RemoveRuns(const CString& strId) const;

    static bool IsListedBefore(const CSchedulerTaskRecord& a, const CSchedulerTaskRecord& b);

private:
    static void RemoveAbandoned(const CString& strPath);
    static void RemoveIfPresent(const CString& strPath, const CString& strWhat);

    CString m_strFolder;
};
