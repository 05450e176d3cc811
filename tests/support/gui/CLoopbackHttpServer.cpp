#include "CLoopbackHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const char* StatusText(int nStatus)
{
    switch (nStatus)
    {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}
} // namespace

CLoopbackHttpServer::CLoopbackHttpServer(CHandler fnHandler) : m_fnHandler(std::move(fnHandler))
{
    m_nListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_nWake = ::eventfd(0, EFD_CLOEXEC);
    // The port stays zero, so the kernel picks a free one; getsockname below overwrites address
    // with the port chosen.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof(address);
    if (m_nListen < 0 || m_nWake < 0 || ::bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_nListen, 16) != 0 || ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
    {
        // The destructor does not run when a constructor throws, so whichever descriptors were
        // opened are closed here.
        if (m_nListen >= 0)
            ::close(m_nListen);
        if (m_nWake >= 0)
            ::close(m_nWake);
        throw std::runtime_error("the loopback HTTP server cannot listen");
    }
    m_nPort = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    // Nothing reads the eventfd, so after this one write it stays readable and every later WaitFor
    // returns false too. The descriptors are closed only after the join, when the thread no longer
    // uses them.
    const uint64_t nOne = 1;
    (void)!::write(m_nWake, &nOne, sizeof(nOne));
    m_thread.join();
    ::close(m_nListen);
    ::close(m_nWake);
}

std::string CLoopbackHttpServer::GetAddress(const std::string& strPath) const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort) + strPath;
}

std::vector<std::string> CLoopbackHttpServer::GetRequests() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

bool CLoopbackHttpServer::WaitForRequests(size_t nCount) const
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_arrived.wait_for(guard, std::chrono::minutes(1), [&] { return m_requests.size() >= nCount; });
}

std::string CLoopbackHttpServer::Reply(int nStatus, const std::string& strBody, const std::string& strHeaders)
{
    return "HTTP/1.1 " + std::to_string(nStatus) + " " + StatusText(nStatus) + "\r\nContent-Length: " +
           std::to_string(strBody.size()) + "\r\nConnection: close\r\n" + strHeaders + "\r\n" + strBody;
}

bool CLoopbackHttpServer::WaitFor(int nSocket, short nEvents) const
{
    pollfd fds[2] = {{nSocket, nEvents, 0}, {m_nWake, POLLIN, 0}};
    // A poll that fails, for instance when a signal interrupts it, is simply tried again.
    while (::poll(fds, 2, -1) < 0)
    {
    }
    return (fds[1].revents & POLLIN) == 0;
}

void CLoopbackHttpServer::Serve()
{
    // Connections held unanswered stay open until the server goes.
    std::vector<int> held;
    while (WaitFor(m_nListen, POLLIN))
    {
        const int nClient = ::accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (nClient >= 0)
            Answer(nClient, held);
    }
    for (int nSocket : held)
        ::close(nSocket);
}

void CLoopbackHttpServer::Answer(int nClient, std::vector<int>& held)
{
    std::string strRequest;
    char buffer[4096];
    // The blank line ending the head may be split over two reads, so the whole text is searched
    // each time. If the client closes early, what came so far, even nothing, is still recorded and
    // handed to the handler.
    while (strRequest.find("\r\n\r\n") == std::string::npos)
    {
        if (!WaitFor(nClient, POLLIN))
            break;
        const ssize_t nRead = ::recv(nClient, buffer, sizeof(buffer), 0);
        if (nRead <= 0)
            break;
        strRequest.append(buffer, static_cast<size_t>(nRead));
    }
    {
        // The lock is released before the handler runs, so a handler may itself call GetRequests.
        const std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back(strRequest);
    }
    m_arrived.notify_all();
    const std::optional<std::string> reply = m_fnHandler(strRequest);
    if (!reply)
    {
        held.push_back(nClient);
        return;
    }
    // The client may stop reading (a reply it finds too large): the rest is then dropped.
    size_t nSent = 0;
    while (nSent < reply->size() && WaitFor(nClient, POLLOUT))
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the test program. A partial send advances nSent and the loop sends the
        // rest.
        const ssize_t n = ::send(nClient, reply->data() + nSent, reply->size() - nSent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        nSent += static_cast<size_t>(n);
    }
    ::close(nClient);
}
