#include "CZxCoreThreadNotifier.h"

#include <chrono>

#include "CZxCoreThread.h"

void CZxCoreThreadNotifier::Notify()
{
    // Taking the lock orders the notice after a waiter's look at the threads, so a waiter that
    // has just found nothing finished is already waiting when it comes.
    std::lock_guard lock(m_mutex);
    m_condition.notify_all();
}

int CZxCoreThreadNotifier::WaitAny(const std::vector<CZxCoreThread*>& threads, DWORD dwTimeoutMs)
{
    if (threads.empty())
        return -1;
    std::unique_lock lock(m_mutex);
    int nFound = -1;
    const auto isFinished = [&] { return (nFound = FindFinished(threads)) >= 0; };
    if (dwTimeoutMs == INFINITE)
        m_condition.wait(lock, isFinished);
    else
        m_condition.wait_for(lock, std::chrono::milliseconds(dwTimeoutMs), isFinished);
    return nFound;
}

int CZxCoreThreadNotifier::FindFinished(const std::vector<CZxCoreThread*>& threads)
{
    for (size_t n = 0; n < threads.size(); ++n)
    {
        if (threads[n]->Wait(0) == WAIT_OBJECT_0)
            return static_cast<int>(n);
    }
    return -1;
}
