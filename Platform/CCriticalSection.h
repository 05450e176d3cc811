#pragma once
#include <atomic>
#include <mutex>
#include <thread>

#include "PlatformTypes.h"

// Re-entrant lock like a Windows critical section: the thread holding it may lock it again and
// must unlock it as many times.
class CCriticalSection
{
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    BOOL Lock();
    // Throws CPlatformException when the calling thread does not hold the lock.
    BOOL Unlock();

private:
    std::mutex m_mutex;
    // Only the holder writes itself here, so a thread that reads its own id holds the lock.
    std::atomic<std::thread::id> m_owner;
    int m_nDepth = 0;    // touched by the holder only
};
