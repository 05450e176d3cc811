#pragma once
#include <memory>
#include <thread>

#include "CEvent.h"
#include "PlatformTypes.h"

class CZxCoreThreadNotifier;

// What Wait reports, with the values of the Windows wait functions.
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;

// A worker thread that runs Run once per Start and keeps its result. Two manual-reset events tell
// the starter when the thread has begun and when Run has ended; both start signalled, so waiting
// on an object never started returns at once. A notifier, when one is given, is told as the
// thread's last step that it has finished. Copies and assignments take nothing of the base: an
// object keeps its own thread, events and notifier. Assign only to an object that is not running.
class CZxCoreThread
{
public:
    CZxCoreThread();
    CZxCoreThread(const CZxCoreThread& other);
    CZxCoreThread& operator=(const CZxCoreThread& other);
    // Waits until a started Run has ended; destroying a running worker therefore blocks.
    virtual ~CZxCoreThread();

    // Starts a new thread running Run and returns 1 once it has begun, or 0 when no thread could
    // be made (nothing runs then, and Wait returns at once). A finished thread may be started
    // again; starting one that still runs waits for it first.
    int Start();
    // WAIT_OBJECT_0 when Run has ended (or never started) within dwMilliseconds, else
    // WAIT_TIMEOUT.
    DWORD Wait(DWORD dwMilliseconds);
    // The value of the last Run, 1 when it threw; read it after Wait reported the end.
    int GetResult() const { return m_nResult; }
    // Told when a later Start's thread finishes; the notifier is shared with the thread, so it
    // lives as long as a thread still needs it. Null for none.
    void SetNotifier(std::shared_ptr<CZxCoreThreadNotifier> pNotifier);
    // Same thread (both never started count as the same).
    BOOL operator==(const CZxCoreThread& other) const;

protected:
    // The work; the base keeps the current result.
    virtual int Run();
    // Blocks until a started thread has ended completely. Every derived destructor calls it
    // first, so that Run never sees members already destroyed. Never throws.
    void WaitForEnd() noexcept;

private:
    static void ThreadProc(CZxCoreThread* pThis, std::shared_ptr<CZxCoreThreadNotifier> pNotifier);
    void Join();

    std::thread m_thread;
    std::thread::id m_threadId;
    int m_nResult = 0;
    CEvent m_finishEvent{TRUE, TRUE};
    CEvent m_startEvent{TRUE, TRUE};
    std::shared_ptr<CZxCoreThreadNotifier> m_pNotifier;
};
