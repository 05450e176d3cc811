#include "CPmxPipeClient.h"

#include <chrono>
#include <unistd.h>

#include "process/CCommandLineSwitch.h"
#include "ipc/CLocalMessageSender.h"
#include "ipc/CLocalSocket.h"
#include "CPlatformException.h"
#include "ipc/CStatusMessage.h"
#include "ipc/CUtf16Message.h"

namespace
{
constexpr char16_t kStatusSwitch[] = u"/Pipe_Status:";
constexpr char16_t kCommandSwitch[] = u"/Pipe_Command:";
constexpr char16_t kStopCommand[] = u"<STOP>";
// The command thread looks at its stop flag at this pace. The end of every run waits for the
// thread to see it, so the pace is short: a quarter of a second would be most of a small run.
constexpr DWORD kSliceMs = 10;
// How long the end of a run waits for the console to take the last reports.
constexpr DWORD kFlushTimeoutMs = 10000;
// How long the end of a run waits for a console that has not yet connected to the command
// socket: a run shorter than the console's look for the socket would otherwise look to it
// like a program that never started its run.
constexpr auto kConsoleConnectWait = std::chrono::seconds(5);
} // namespace

CPmxPipeClient::CPmxPipeClient() = default;

CPmxPipeClient::~CPmxPipeClient()
{
    Stop();
}

CString CPmxPipeClient::GetCommandLineArgument(const CString& strSwitch) const
{
    try
    {
        return CCommandLineSwitch(strSwitch).Read(m_arguments);
    }
    catch (const CPlatformException&)
    {
        return CString();
    }
}

BOOL CPmxPipeClient::OpenStatus()
{
    const std::lock_guard<std::mutex> guard(m_statusLock);
    if (m_bStatusTried)
        return m_pStatus != nullptr;
    m_bStatusTried = true;
    const CString strName = GetCommandLineArgument(kStatusSwitch);
    if (strName.IsEmpty())
        return FALSE;
    try
    {
        m_pStatus = std::make_unique<CLocalMessageSender>(CLocalSocket::Connect(strName));
    }
    catch (const CPlatformException&)
    {
        // No console listens: every report is skipped.
    }
    return m_pStatus != nullptr;
}

void CPmxPipeClient::Start(std::function<void()> fnStop)
{
    OpenStatus();
    if (m_commandThread.joinable())
        return;
    m_nStop = 0;
    m_nCommandState = kCommandStarting;
    const CString strName = GetCommandLineArgument(kCommandSwitch);
    if (!strName.IsEmpty())
        m_commandThread = std::thread([this, strName, fnStop] { ServeCommands(strName, fnStop); });
}

void CPmxPipeClient::Stop()
{
    WaitForConsole();
    {
        const std::lock_guard<std::mutex> guard(m_statusLock);
        if (m_pStatus)
            m_pStatus->Close(kFlushTimeoutMs);
        m_pStatus.reset();
        m_bStatusTried = false;
    }
    m_nStop = 1;
    if (m_commandThread.joinable())
        m_commandThread.join();
}

void CPmxPipeClient::WaitForConsole()
{
    if (!m_commandThread.joinable())
        return;
    const auto deadline = std::chrono::steady_clock::now() + kConsoleConnectWait;
    while (m_nCommandState.load() != kCommandEnded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void CPmxPipeClient::SendStatus(const CString& strTag, const CString& strText)
{
    const CString strMessage = CStatusMessage::Format(strTag, strText);
    const std::lock_guard<std::mutex> guard(m_statusLock);
    if (m_pStatus)
        m_pStatus->Post(CUtf16Message::Encode(strMessage));
}

void CPmxPipeClient::SendStatus(const CString& strTag, int nNumber)
{
    CString strNumber;
    strNumber.Format(u"%d", nNumber);
    SendStatus(strTag, strNumber);
}

void CPmxPipeClient::ServeCommands(const CString& strName, std::function<void()> fnStop)
{
    CLocalSocket listener;
    try
    {
        listener = CLocalSocket::Listen(strName);
    }
    catch (const CPlatformException&)
    {
        m_nCommandState = kCommandEnded;
        return;    // the run goes on; only the stop command is lost
    }
    m_nCommandState = kCommandListening;
    CLocalSocket connection;
    while (!connection.IsValid() && m_nStop.load() == 0)
        connection = listener.Accept(kSliceMs);
    m_nCommandState = kCommandEnded;
    std::string strBytes;
    while (connection.IsValid() && m_nStop.load() == 0)
    {
        const CLocalSocket::Result result = connection.Receive(strBytes, kSliceMs);
        if (result == CLocalSocket::Result::Closed)
            break;
        if (result == CLocalSocket::Result::Message && CUtf16Message::Decode(strBytes) == kStopCommand)
        {
            fnStop();
            break;
        }
    }
    listener.Close();
    ::unlink(strName.ToUtf8().c_str());
}
