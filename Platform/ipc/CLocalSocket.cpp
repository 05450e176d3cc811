/*
 * Wraps one Unix-domain descriptor from its creation through message transfer to its close. Listen
 * and Connect build the address first, then put the new descriptor into a CLocalSocket at once, so
 * that a throw further on still closes it. Accept, Receive and the two Wait methods take their
 * time limits through PollOne, while Send either blocks in the kernel or fails at once. Failures
 * during set-up throw; those during transfer come back as return values.
 */
#include "CLocalSocket.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "CPlatformException.h"

namespace
{
int ToPollTimeout(DWORD dwTimeoutMs)
{
    // poll takes a signed int of milliseconds and reads a negative one as no limit, so larger
    // values are capped: 0x80000000 becomes 0x7FFFFFFF, about 24.8 days.
    return dwTimeoutMs == INFINITE ? -1 : static_cast<int>(dwTimeoutMs > 0x7FFFFFFF ? 0x7FFFFFFF : dwTimeoutMs);
}

// poll() that goes on after a signal, counting the time already waited.
int PollOne(int hSocket, short nEvents, DWORD dwTimeoutMs)
{
    struct pollfd entry {hSocket, nEvents, 0};
    for (;;)
    {
        const int nReady = ::poll(&entry, 1, ToPollTimeout(dwTimeoutMs));
        if (nReady >= 0 || errno != EINTR)
            return nReady;
    }
}
} // namespace

CLocalSocket::CLocalSocket(CLocalSocket&& other) noexcept : m_hSocket(other.m_hSocket)
{
    // The source gives up its descriptor; otherwise both destructors would close the same number,
    // which by then may belong to another file.
    other.m_hSocket = -1;
}

CLocalSocket& CLocalSocket::operator=(CLocalSocket&& other) noexcept
{
    if (this != &other)
    {
        // Without the test for self-assignment this would close the very descriptor about to be
        // taken over.
        Close();
        m_hSocket = other.m_hSocket;
        other.m_hSocket = -1;
    }
    return *this;
}

CLocalSocket::~CLocalSocket()
{
    Close();
}

void CLocalSocket::Close()
{
    if (m_hSocket >= 0)
        ::close(m_hSocket);
    // With -1 stored a second Close does nothing, so the destructor may follow an explicit call.
    m_hSocket = -1;
}

int CLocalSocket::MakeSocket()
{
    const int hSocket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (hSocket < 0)
        throw CPlatformException::FromErrno(u"Cannot create a local socket");
    return hSocket;
}

struct sockaddr_un CLocalSocket::MakeAddress(const CString& strPath)
{
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string strNative = strPath.ToUtf8();
    // The terminating NUL needs a place too: where sun_path has 108 bytes, as on Linux, the
    // longest path is 107 bytes of UTF-8.
    if (strNative.empty() || strNative.size() >= sizeof(address.sun_path))
        throw CPlatformException(ENAMETOOLONG, u"Unusable local socket name \"" + strPath + u"\"");
    std::memcpy(address.sun_path, strNative.c_str(), strNative.size() + 1);
    return address;
}

CLocalSocket CLocalSocket::Listen(const CString& strPath)
{
    const struct sockaddr_un address = MakeAddress(strPath);
    CLocalSocket socket(MakeSocket());
    if (::bind(socket.m_hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(socket.m_hSocket, 8) != 0)
        throw CPlatformException::FromErrno(u"Cannot listen on " + strPath);
    return socket;
}

CLocalSocket CLocalSocket::Connect(const CString& strPath)
{
    const struct sockaddr_un address = MakeAddress(strPath);
    CLocalSocket socket(MakeSocket());
    while (::connect(socket.m_hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        if (errno != EINTR)
            throw CPlatformException::FromErrno(u"Cannot connect to " + strPath);
    }
    return socket;
}

CLocalSocket CLocalSocket::Accept(DWORD dwTimeoutMs)
{
    if (PollOne(m_hSocket, POLLIN, dwTimeoutMs) <= 0)
        return CLocalSocket();
    // A failing accept4 gives -1, so the caller gets an invalid socket just as after a timeout.
    return CLocalSocket(::accept4(m_hSocket, nullptr, nullptr, SOCK_CLOEXEC));
}

BOOL CLocalSocket::Send(const std::string& strBytes, BOOL bWait)
{
    const int nFlags = MSG_NOSIGNAL | (bWait ? 0 : MSG_DONTWAIT);
    for (;;)
    {
        const ssize_t nSent = ::send(m_hSocket, strBytes.data(), strBytes.size(), nFlags);
        if (nSent >= 0)
            return static_cast<std::size_t>(nSent) == strBytes.size();
        if (errno != EINTR)
            return FALSE;
    }
}

BOOL CLocalSocket::WaitReadable(DWORD dwTimeoutMs) const
{
    return PollOne(m_hSocket, POLLIN, dwTimeoutMs) > 0;
}

BOOL CLocalSocket::WaitWritable(DWORD dwTimeoutMs) const
{
    return PollOne(m_hSocket, POLLOUT, dwTimeoutMs) > 0;
}

CLocalSocket::Result CLocalSocket::Receive(std::string& rstrBytes, DWORD dwTimeoutMs)
{
    if (!WaitReadable(dwTimeoutMs))
        return Result::Timeout;
    // The length of the waiting message first, so that a message of any size is read whole.
    char chProbe = 0;
    ssize_t nLength = -1;
    // MSG_TRUNC makes recv report the real length although the buffer holds one byte, and MSG_PEEK
    // leaves the message queued for the second recv.
    do
        nLength = ::recv(m_hSocket, &chProbe, 1, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    while (nLength < 0 && errno == EINTR);
    if (nLength < 0)
        return errno == EAGAIN ? Result::Timeout : Result::Closed;
    // An empty message cannot be told from the end here; the programs never send one.
    if (nLength == 0)
        return Result::Closed;
    rstrBytes.resize(static_cast<std::size_t>(nLength));
    ssize_t nRead = -1;
    do
        nRead = ::recv(m_hSocket, rstrBytes.data(), rstrBytes.size(), MSG_DONTWAIT);
    while (nRead < 0 && errno == EINTR);
    if (nRead <= 0)
        return Result::Closed;
    rstrBytes.resize(static_cast<std::size_t>(nRead));
    return Result::Message;
}
