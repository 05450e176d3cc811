#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on the loopback for tests of what fetches a page: plain sockets on one
// thread, one request per connection. The test decides each answer from the request's head:
// the bytes to send back (status line, headers, body), or nothing, which holds the connection
// open unanswered until the server goes. It records every request's head, so a test sees what
// reached it (an absolute address when it acts as a proxy).
class CLoopbackHttpServer
{
public:
    using CHandler = std::function<std::optional<std::string>(const std::string& strRequest)>;

    explicit CLoopbackHttpServer(CHandler fnHandler);    // throws std::runtime_error
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;
    ~CLoopbackHttpServer();

    int GetPort() const { return m_nPort; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string GetAddress(const std::string& strPath) const;
    std::vector<std::string> GetRequests() const;
    // Waits until that many requests have come; false when they have not within a minute.
    bool WaitForRequests(size_t nCount) const;

    // A whole answer: the status, the headers given (each ending in CR LF) and the body, the
    // connection closed after it.
    static std::string Reply(int nStatus, const std::string& strBody, const std::string& strHeaders = std::string());

private:
    void Serve();
    void Answer(int nClient, std::vector<int>& held);
    // Waits until the socket is ready for the events or the server stops; false when stopping.
    bool WaitFor(int nSocket, short nEvents) const;

    CHandler m_fnHandler;
    int m_nListen = -1;
    int m_nWake = -1;
    int m_nPort = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_arrived;
    std::vector<std::string> m_requests;
};
