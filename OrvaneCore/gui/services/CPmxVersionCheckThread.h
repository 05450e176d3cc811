#pragma once
#include <functional>
#include <memory>
#include <thread>

#include "CPmxPageFetcher.h"
#include "CString.h"

class CPmxVersionCheck;
class IPmxDialogView;

// Runs the version check on a thread of its own, so that the window shows at once and stays
// responsive while the maker's page answers or not. The answer reaches the GUI thread as a call
// queued through the window's view. Stopping (the program closing) wakes the thread out of its
// wait on the network at once, so the short join that follows never waits for the time-out.
class CPmxVersionCheckThread
{
public:
    // Gets the check once it ended, on the GUI thread; a check that got no reply names no
    // version.
    using CDone = std::function<void(const CPmxVersionCheck& check)>;

    explicit CPmxVersionCheckThread(long nTimeoutMs = CPmxPageFetcher::kTimeoutMs);
    CPmxVersionCheckThread(const CPmxVersionCheckThread&) = delete;
    CPmxVersionCheckThread& operator=(const CPmxVersionCheckThread&) = delete;
    ~CPmxVersionCheckThread();

    // Starts the check of the page; the view must outlive the thread (Stop before it goes).
    void Start(const CString& strAddress, IPmxDialogView& view, CDone fnDone);
    // Ends a check under way at once; its answer is not posted. Callable more than once.
    void Stop();

private:
    CPmxPageFetcher m_fetcher;
    std::thread m_thread;
};
