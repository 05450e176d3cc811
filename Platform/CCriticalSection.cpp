/*
 * Counts nested locks by the holding thread: only the first Lock takes the mutex, and only the
 * matching last Unlock releases it.
 */
#include "CCriticalSection.h"

#include <cerrno>

#include "CPlatformException.h"

BOOL CCriticalSection::Lock()
{
    const std::thread::id self = std::this_thread::get_id();
    if (m_owner.load(std::memory_order_relaxed) != self)
    {
        m_mutex.lock();
        m_owner.store(self, std::memory_order_relaxed);
    }
    ++m_nDepth;
    return TRUE;
}

BOOL CCriticalSection::Unlock()
{
    if (m_owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        throw CPlatformException(EPERM, u"CCriticalSection::Unlock: the calling thread does not hold the lock");
    if (--m_nDepth == 0)
    {
        // Cleared while the mutex is still held, otherwise it could overwrite the next holder's
        // id.
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
        m_mutex.unlock();
    }
    return TRUE;
}
