#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ipc/CStatusMessage.h"
#include "CString.h"
#include "PlatformTypes.h"

class CLocalMessageSender;

// The program's side of a session-mode run started by the console runner: it reports the run
// on the status socket named by "/Pipe_Status:" (operation texts, total progress, errors, each
// one message "<TAG>text</TAG>" with its text escaped, see CStatusMessage) and serves the command socket named by
// "/Pipe_Command:", where exactly "<STOP>" stops the run. Reports never wait for the console;
// without a status socket they are dropped and the run goes on.
class CPmxPipeClient
{
public:
    CPmxPipeClient();
    CPmxPipeClient(const CPmxPipeClient&) = delete;
    CPmxPipeClient& operator=(const CPmxPipeClient&) = delete;
    ~CPmxPipeClient();

    // The program's arguments, in which the switches are looked for.
    void SetArguments(std::vector<CString> arguments) { m_arguments = std::move(arguments); }
    // The switch's value as CCommandLineSwitch reads it; empty when it is missing or refused.
    CString GetCommandLineArgument(const CString& strSwitch) const;

    // Opens the status socket when it is not open yet, so that failures before the run can be
    // reported too. TRUE when it is open: a console listens.
    BOOL OpenStatus();
    // Opens the status socket and starts serving the command socket; fnStop is called (on the
    // command thread) when "<STOP>" comes.
    void Start(std::function<void()> fnStop);
    // Hands the console what is still queued (waiting a few seconds at most), closes the status
    // socket, and ends the command thread.
    void Stop();

    void SendStatus(const CString& strTag, const CString& strText);
    void SendStatus(const CString& strTag, int nNumber);
    void SetOperation(const CString& strText) { SendStatus(CStatusMessage::kOperation, strText); }
    void SetProgress(int nPercent) { SendStatus(CStatusMessage::kProgress, nPercent); }
    void SetError(const CString& strText) { SendStatus(CStatusMessage::kError, strText); }

private:
    enum { kCommandStarting, kCommandListening, kCommandEnded };

    void ServeCommands(const CString& strName, std::function<void()> fnStop);
    // Gives the console that named the command socket a chance to connect to it before the
    // run's end removes it.
    void WaitForConsole();

    std::vector<CString> m_arguments;
    std::mutex m_statusLock;
    std::unique_ptr<CLocalMessageSender> m_pStatus;    // under m_statusLock
    bool m_bStatusTried = false;                       // under m_statusLock
    std::atomic<int> m_nStop{0};
    std::atomic<int> m_nCommandState{kCommandEnded};
    std::thread m_commandThread;
};
