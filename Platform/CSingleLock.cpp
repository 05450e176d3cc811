#include "CSingleLock.h"

#include <cerrno>

#include "CPlatformException.h"

CSingleLock::CSingleLock(CCriticalSection* pObject, BOOL bInitialLock) : m_pObject(pObject)
{
    if (m_pObject == nullptr)
        throw CPlatformException(EINVAL, u"CSingleLock: null critical section");
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    if (!m_bAcquired)
        return;
    try
    {
        m_pObject->Unlock();
    }
    catch (const CPlatformException&)
    {
        // Only a lock object handed to another thread gets here; a destructor cannot report it,
        // and the lock stays with the thread that took it.
    }
}

BOOL CSingleLock::Lock()
{
    if (m_bAcquired)
        throw CPlatformException(EINVAL, u"CSingleLock::Lock: already locked");
    m_bAcquired = m_pObject->Lock();
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    if (m_bAcquired)
    {
        m_pObject->Unlock();
        m_bAcquired = FALSE;
    }
    return TRUE;
}
