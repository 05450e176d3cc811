/*
 * Turns three stop signals into one process-wide flag that the program polls with IsRaised and
 * resets with Clear. The handler does nothing but a lock-free store, which is allowed inside a
 * signal handler. Uninstall restores the default handling but leaves the flag as it is.
 */
#include "CStopSignals.h"

#include <atomic>
#include <csignal>

namespace
{
std::atomic<int> g_nRaised{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is set inside a signal handler");

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnStopSignal(int)
{
    g_nRaised.store(1);
}

void SetHandler(void (*pHandler)(int))
{
    struct sigaction action {};
    action.sa_handler = pHandler;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on; every wait of ours polls the flag anyway.
    action.sa_flags = SA_RESTART;
    for (const int nSignal : kSignals)
        ::sigaction(nSignal, &action, nullptr);
}
} // namespace

void CStopSignals::Install()
{
    SetHandler(&OnStopSignal);
}

void CStopSignals::Uninstall()
{
    SetHandler(SIG_DFL);
}

BOOL CStopSignals::IsRaised()
{
    return g_nRaised.load() != 0;
}

void CStopSignals::Clear()
{
    g_nRaised.store(0);
}
