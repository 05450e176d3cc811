#pragma once
#include <string>

#include "CString.h"
#include "PlatformTypes.h"

// A local socket of type SOCK_SEQPACKET: each send arrives as one whole message, as on a
// Windows pipe in message mode. Sends never raise SIGPIPE. Failures to set one up throw
// CPlatformException carrying errno.
class CLocalSocket
{
public:
    enum class Result { Message, Timeout, Closed };

    CLocalSocket() = default;
    CLocalSocket(CLocalSocket&& other) noexcept;
    CLocalSocket& operator=(CLocalSocket&& other) noexcept;
    CLocalSocket(const CLocalSocket&) = delete;
    CLocalSocket& operator=(const CLocalSocket&) = delete;
    ~CLocalSocket();

    // A listening socket bound to the path; the caller removes the path when done.
    static CLocalSocket Listen(const CString& strPath);
    // A socket connected to the listener at the path.
    static CLocalSocket Connect(const CString& strPath);

    // On a listening socket: the next client, or an invalid socket when none came in time
    // (INFINITE waits without limit).
    CLocalSocket Accept(DWORD dwTimeoutMs);
    // One message, sent whole; FALSE when the peer is gone or the message cannot be sent.
    // Without bWait a full socket fails at once (errno EAGAIN) rather than block.
    BOOL Send(const std::string& strBytes, BOOL bWait = TRUE);
    // The next message whole, whatever its length; Closed once the peer has gone and every
    // message it sent has been read.
    Result Receive(std::string& rstrBytes, DWORD dwTimeoutMs);
    // TRUE when something can be read (or the peer has gone) within the time.
    BOOL WaitReadable(DWORD dwTimeoutMs) const;
    BOOL WaitWritable(DWORD dwTimeoutMs) const;

    BOOL IsValid() const { return m_hSocket >= 0; }
    void Close();

private:
    explicit CLocalSocket(int hSocket) : m_hSocket(hSocket) {}
    static int MakeSocket();
    static struct sockaddr_un MakeAddress(const CString& strPath);

    int m_hSocket = -1;
};
