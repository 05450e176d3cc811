/*
 * Locks one task through the lock file path its store gives.
 */
#include "CSchedulerTaskLock.h"

CSchedulerTaskLock::CSchedulerTaskLock(const CSchedulerTaskStore& store, const CString& strId)
    : m_lock(store.GetTaskLockPath(strId), u"task")
{
}
