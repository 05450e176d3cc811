/*
 * Waiters count themselves in, sleep until IsReleased holds, then take the release, with the state
 * guarded by one mutex. A manual-reset SetEvent releases them through the generation number, an
 * auto-reset one through a grant or, with no waiter left to serve, through the flag.
 */
#include "CEvent.h"

#include <chrono>

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset)
    : m_bManualReset(bManualReset != FALSE), m_bSignalled(bInitiallyOwn != FALSE)
{
}

BOOL CEvent::SetEvent()
{
    // Notified under the mutex: a released waiter may destroy the event as soon as it returns.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bManualReset)
    {
        m_bSignalled = true;
        // Lets the present waiters leave even if ResetEvent clears the flag before they wake.
        ++m_nGeneration;
        m_condition.notify_all();
    }
    else if (m_nWaiters > m_nGrants)
    {
        // With two waiters, two calls raise the grants to 2; a third finds no waiter left and sets
        // the flag instead.
        ++m_nGrants;
        m_condition.notify_one();
    }
    else
    {
        m_bSignalled = true;
    }
    return TRUE;
}

BOOL CEvent::ResetEvent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSignalled = false;
    return TRUE;
}

BOOL CEvent::Lock(DWORD dwTimeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_nWaiters;
    const bool bReleased = Wait(lock, dwTimeoutMs, m_nGeneration);
    --m_nWaiters;
    if (!bReleased)
        return FALSE;
    Take();
    return TRUE;
}

bool CEvent::IsReleased(std::uint64_t nGenerationAtStart) const
{
    return m_bSignalled || m_nGrants > 0 || m_nGeneration != nGenerationAtStart;
}

bool CEvent::Wait(std::unique_lock<std::mutex>& lock, DWORD dwTimeoutMs, std::uint64_t nGenerationAtStart)
{
    const auto isReleased = [this, nGenerationAtStart] { return IsReleased(nGenerationAtStart); };
    if (dwTimeoutMs == INFINITE)
    {
        m_condition.wait(lock, isReleased);
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    // The condition is tested once more at the deadline, so a grant made just then is taken, not
    // lost.
    return m_condition.wait_until(lock, deadline, isReleased);
}

// An auto-reset event gives itself to one waiter only.
void CEvent::Take()
{
    if (m_bManualReset)
        return;
    if (m_nGrants > 0)
        --m_nGrants;
    else
        m_bSignalled = false;
}
