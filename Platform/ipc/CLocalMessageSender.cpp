#include "CLocalMessageSender.h"

#include <cerrno>
#include <chrono>

namespace
{
// How long one blocked send waits before it looks again whether it should give up.
constexpr DWORD kSendSliceMs = 100;
} // namespace

CLocalMessageSender::CLocalMessageSender(CLocalSocket socket, std::size_t nLimitBytes)
    : m_socket(std::move(socket)), m_nLimitBytes(nLimitBytes)
{
    m_thread = std::jthread([this](std::stop_token stopToken) { SendLoop(stopToken); });
}

CLocalMessageSender::~CLocalMessageSender()
{
    Close(0);
}

BOOL CLocalMessageSender::Post(std::string strBytes)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_bBroken || !m_thread.joinable() || m_nQueuedBytes + strBytes.size() > m_nLimitBytes)
        return FALSE;
    m_nQueuedBytes += strBytes.size();
    m_queue.push_back(std::move(strBytes));
    m_changed.notify_all();
    return TRUE;
}

void CLocalMessageSender::Close(DWORD dwFlushTimeoutMs)
{
    if (!m_thread.joinable())
        return;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, std::chrono::milliseconds(dwFlushTimeoutMs),
                           [this] { return m_bBroken || (m_queue.empty() && !m_bSending); });
    }
    m_thread.request_stop();
    m_changed.notify_all();
    m_thread.join();
    m_socket.Close();
}

void CLocalMessageSender::SendLoop(std::stop_token stopToken)
{
    for (;;)
    {
        std::string strMessage;
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_changed.wait(guard, stopToken, [this] { return !m_queue.empty(); });
            if (stopToken.stop_requested() || m_queue.empty())
                return;
            strMessage = std::move(m_queue.front());
            m_queue.pop_front();
            m_nQueuedBytes -= strMessage.size();
            m_bSending = true;
        }
        // A full socket is retried in slices so that a stop is seen even while the reader sleeps.
        bool bSent = false;
        bool bBroken = false;
        while (!bSent && !bBroken && !stopToken.stop_requested())
        {
            if (m_socket.Send(strMessage, FALSE))
                bSent = true;
            else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS)
            {
                if (!m_socket.WaitWritable(kSendSliceMs))
                    continue;
                // Room for a small message is not yet room for this one.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            else if (errno == EMSGSIZE)
                break;    // larger than the socket can ever carry: this one is dropped
            else
                bBroken = true;
        }
        const std::lock_guard<std::mutex> guard(m_lock);
        m_bSending = false;
        m_bBroken = m_bBroken || bBroken;
        m_changed.notify_all();
        if (m_bBroken)
            return;
    }
}
