#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "CLocalSocket.h"
#include "PlatformTypes.h"

// Sends messages over a connected local socket from a thread of its own, in the order they
// were posted, so that whoever posts never waits for the reader: a reader that stops reading
// does not stall the poster. Messages beyond the queue's limit are dropped.
class CLocalMessageSender
{
public:
    static constexpr std::size_t kDefaultLimitBytes = 64u * 1024 * 1024;

    explicit CLocalMessageSender(CLocalSocket socket, std::size_t nLimitBytes = kDefaultLimitBytes);
    CLocalMessageSender(const CLocalMessageSender&) = delete;
    CLocalMessageSender& operator=(const CLocalMessageSender&) = delete;
    // Closes as Close(0) would.
    ~CLocalMessageSender();

    // Queues one message; FALSE when it was dropped (queue full, or the reader is gone).
    BOOL Post(std::string strBytes);
    // Sends what is queued, waiting at most dwFlushTimeoutMs for the reader to take it, then
    // closes the socket. Messages still queued after the time are dropped.
    void Close(DWORD dwFlushTimeoutMs);

private:
    void SendLoop(std::stop_token stopToken);

    CLocalSocket m_socket;
    const std::size_t m_nLimitBytes;
    std::mutex m_lock;
    std::condition_variable_any m_changed;
    std::deque<std::string> m_queue;    // under m_lock
    std::size_t m_nQueuedBytes = 0;     // under m_lock
    bool m_bSending = false;            // under m_lock: a message is on its way
    bool m_bBroken = false;             // under m_lock: the reader is gone
    std::jthread m_thread;
};
