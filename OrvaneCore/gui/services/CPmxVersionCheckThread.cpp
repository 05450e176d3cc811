/*
 * Runs one check on a worker thread and posts the finished object to the view. Stop is final: the
 * fetcher keeps its stop flag, so a later Start would post no answer.
 */
#include "CPmxVersionCheckThread.h"

#include "CPmxVersionCheck.h"
#include "gui/base/IPmxDialogView.h"

CPmxVersionCheckThread::CPmxVersionCheckThread(long nTimeoutMs) : m_fetcher(nTimeoutMs)
{
}

CPmxVersionCheckThread::~CPmxVersionCheckThread()
{
    Stop();
}

void CPmxVersionCheckThread::Start(const CString& strAddress, IPmxDialogView& view, CDone fnDone)
{
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this, strAddress, &view, fnDone = std::move(fnDone)] {
        // Shared so that the result lives on in the queued call after this thread has ended.
        auto pCheck = std::make_shared<CPmxVersionCheck>();
        pCheck->Fetch(strAddress, m_fetcher);
        if (m_fetcher.IsStopped())
            return;
        view.Post([pCheck, fnDone] { fnDone(*pCheck); });
    });
}

void CPmxVersionCheckThread::Stop()
{
    m_fetcher.Stop();
    if (m_thread.joinable())
        m_thread.join();
}
