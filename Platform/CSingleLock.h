#pragma once
#include "CCriticalSection.h"
#include "PlatformTypes.h"

// Scoped holder of a CCriticalSection: whatever it still holds is released when it goes away.
class CSingleLock
{
public:
    // A null critical section throws CPlatformException.
    explicit CSingleLock(CCriticalSection* pObject, BOOL bInitialLock = FALSE);
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock();

    // Locking twice through the same CSingleLock throws CPlatformException.
    BOOL Lock();
    // Nothing to do when not locked.
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CCriticalSection* m_pObject;
    BOOL m_bAcquired = FALSE;
};
