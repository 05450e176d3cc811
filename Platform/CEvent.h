#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "PlatformTypes.h"

// Windows event on a mutex and a condition variable. SetEvent on a manual-reset event releases
// every thread waiting at that moment and leaves the event set; on an auto-reset event it
// releases exactly one waiting thread, or, when none waits, leaves the event set until the next
// wait takes it. A release already given is not taken back by ResetEvent, as on Windows.
class CEvent
{
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent();
    BOOL ResetEvent();
    // TRUE when the event was signalled within dwTimeoutMs milliseconds (INFINITE: no limit).
    BOOL Lock(DWORD dwTimeoutMs = INFINITE);

private:
    bool IsReleased(std::uint64_t nGenerationAtStart) const;
    bool Wait(std::unique_lock<std::mutex>& lock, DWORD dwTimeoutMs, std::uint64_t nGenerationAtStart);
    void Take();

    const bool m_bManualReset;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    // All under m_mutex.
    bool m_bSignalled;
    std::uint64_t m_nGeneration = 0;    // manual reset: counts SetEvent calls
    int m_nWaiters = 0;
    int m_nGrants = 0;                  // auto reset: releases handed to waiting threads, not yet taken
};
