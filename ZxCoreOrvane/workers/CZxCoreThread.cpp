#include "CZxCoreThread.h"

#include <system_error>
#include <utility>

#include "CZxCoreThreadNotifier.h"

CZxCoreThread::CZxCoreThread() = default;

CZxCoreThread::CZxCoreThread(const CZxCoreThread& /*other*/)
{
}

CZxCoreThread& CZxCoreThread::operator=(const CZxCoreThread& /*other*/)
{
    return *this;
}

CZxCoreThread::~CZxCoreThread()
{
    WaitForEnd();
}

int CZxCoreThread::Start()
{
    Join();
    m_startEvent.ResetEvent();
    m_finishEvent.ResetEvent();
    try
    {
        m_thread = std::thread(&CZxCoreThread::ThreadProc, this, m_pNotifier);
    }
    catch (const std::system_error&)
    {
        // Nothing runs, so nothing is left to wait for.
        m_startEvent.SetEvent();
        m_finishEvent.SetEvent();
        return 0;
    }
    m_threadId = m_thread.get_id();
    m_startEvent.Lock();
    return 1;
}

void CZxCoreThread::ThreadProc(CZxCoreThread* pThis, std::shared_ptr<CZxCoreThreadNotifier> pNotifier)
{
    pThis->m_startEvent.SetEvent();
    int nResult = 1;
    try
    {
        nResult = pThis->Run();
    }
    catch (...)
    {
        // Nothing may leave the thread; a failed run counts as a failed operation.
    }
    pThis->m_nResult = nResult;
    pThis->m_finishEvent.SetEvent();
    // The owner may destroy the object once the finish event is set: only the notifier, which
    // this thread shares, is touched from here on.
    if (pNotifier)
        pNotifier->Notify();
}

int CZxCoreThread::Run()
{
    return m_nResult;
}

DWORD CZxCoreThread::Wait(DWORD dwMilliseconds)
{
    return m_finishEvent.Lock(dwMilliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

void CZxCoreThread::SetNotifier(std::shared_ptr<CZxCoreThreadNotifier> pNotifier)
{
    m_pNotifier = std::move(pNotifier);
}

BOOL CZxCoreThread::operator==(const CZxCoreThread& other) const
{
    return m_threadId == other.m_threadId ? TRUE : FALSE;
}

void CZxCoreThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CZxCoreThread::WaitForEnd() noexcept
{
    try
    {
        Join();
    }
    catch (...)
    {
        // join fails only for a thread ending itself, which no owner does; nothing to undo.
    }
}
