#pragma once
#include "CFileLock.h"
#include "CSchedulerTaskStore.h"

// Holds one task's "<id>.lock" for as long as it lives: the manager while it changes the task,
// the dispatcher while it reads the task and decides to start it, so a start never sees a task
// half changed or one deleted under it (read the record again once the lock is held).
class CSchedulerTaskLock
{
public:
    // Waits for the lock; throws CPlatformException when it cannot be had.
    CSchedulerTaskLock(const CSchedulerTaskStore& store, const CString& strId);

private:
    CFileLock m_lock;
};
