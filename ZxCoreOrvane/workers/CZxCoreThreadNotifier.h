#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

#include "PlatformTypes.h"

class CZxCoreThread;

// Lets one thread wait until any of several workers has finished, where Windows waits on their
// thread handles. Every worker that was given the notifier tells it when it has finished, after
// its result is stored; the waiter then finds the finished worker through its own state, so a
// finish that comes before the wait is never missed.
class CZxCoreThreadNotifier
{
public:
    CZxCoreThreadNotifier() = default;
    CZxCoreThreadNotifier(const CZxCoreThreadNotifier&) = delete;
    CZxCoreThreadNotifier& operator=(const CZxCoreThreadNotifier&) = delete;

    // Called by a worker once it has finished.
    void Notify();
    // The position in threads of the first one that has finished, waiting up to dwTimeoutMs
    // (INFINITE: no limit) for one to finish; -1 on time-out or for an empty list. Every thread
    // the caller waits for must have been started with this notifier.
    int WaitAny(const std::vector<CZxCoreThread*>& threads, DWORD dwTimeoutMs = INFINITE);

private:
    static int FindFinished(const std::vector<CZxCoreThread*>& threads);

    std::mutex m_mutex;
    std::condition_variable m_condition;
};
