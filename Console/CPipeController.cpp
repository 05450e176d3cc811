#include "CPipeController.h"

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

#include "CConsoleWriter.h"
#include "CGuid.h"
#include "CNumberText.h"
#include "CPlatformException.h"
#include "CSettingsStore.h"
#include "CUtf16Message.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr char16_t kMaker[] = u"Halvern Technologies";
constexpr DWORD kSliceMs = 250;
constexpr DWORD kConnectSliceMs = 50;
// After the program has ended, a status socket that stays silent (held open by someone else)
// is given up after this long.
constexpr auto kStatusDrainLimit = std::chrono::seconds(5);
constexpr int kResultStopped = 3;

// The stop command: "<STOP>" as UTF-16LE with its NUL, 14 bytes.
std::string StopCommand()
{
    return CUtf16Message::Encode(u"<STOP>");
}

bool IsNotListeningYet(int nError)
{
    return nError == ENOENT || nError == ECONNREFUSED;
}
} // namespace

CPipeController::CPipeController(DWORD dwStopGraceMs) : m_dwStopGraceMs(dwStopGraceMs)
{
}

BOOL CPipeController::IsStopRequested() const
{
    return m_nStopRequest.load() != 0 || (m_fnStopProbe && m_fnStopProbe());
}

CString CPipeController::ExtractTag(const CString& strText, const CString& strOpenTag, const CString& strCloseTag)
{
    const int nOpen = strText.Find(strOpenTag);
    const int nClose = strText.Find(strCloseTag);
    if (nOpen < 0 || nClose < 0 || nClose < nOpen + strOpenTag.GetLength())
        return CString();
    return strText.Mid(nOpen + strOpenTag.GetLength(), nClose - nOpen - strOpenTag.GetLength());
}

BOOL CPipeController::MakeSocketFolder(CString& rstrFolder)
{
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    std::string strTemplate = (pszRuntime != nullptr && pszRuntime[0] == '/' && ::access(pszRuntime, W_OK) == 0)
                                  ? std::string(pszRuntime)
                                  : std::string("/tmp");
    strTemplate += "/orvane-XXXXXX";
    if (::mkdtemp(strTemplate.data()) == nullptr)
        return FALSE;
    rstrFolder = CString::FromUtf8(strTemplate);
    return TRUE;
}

int CPipeController::Run(const CString& strApplication, const CString& strProgramCode,
                         const CString& strSessionName, CConsoleWriter* pWriter)
{
    m_pWriter = pWriter;
    m_nFinished = 0;
    m_nExitCode = 0;
    m_strError.Empty();
    m_strGuiCommandLineSession = strSessionName;

    CString strGuid;
    CString strFolder;
    try
    {
        strGuid = CGuid::NewText();
    }
    catch (const CPlatformException& e)
    {
        m_pWriter->WriteError(u"Cannot make a name for the connection: " + e.GetErrMessage());
        return -1;
    }
    if (!MakeSocketFolder(strFolder))
    {
        m_pWriter->WriteError(CPlatformException::FromErrno(u"Cannot create a folder for the connection").GetErrMessage());
        return -1;
    }
    m_strCommandName = strFolder + u"/" + strGuid + u"_Command";
    m_strStatusName = strFolder + u"/" + strGuid + u"_Status";

    const CSettingsStore store(kMaker, strApplication);
    const CString strHome = store.GetProfileString(u"Common", u"HomeDir", CString());

    // The status socket listens before the program starts, so its first report finds it.
    CLocalSocket listener;
    try
    {
        listener = CLocalSocket::Listen(m_strStatusName);
    }
    catch (const CPlatformException&)
    {
        // The run goes on without status output.
    }
    std::thread statusThread;
    try
    {
        statusThread = std::thread([this, &listener] { ServeStatus(listener); });
        m_nExitCode = RunProcess(strHome + strProgramCode, strHome);
    }
    catch (const std::exception&)
    {
        m_nExitCode = -1;
    }
    m_nFinished = 1;
    if (statusThread.joinable())
        statusThread.join();
    listener.Close();
    ::unlink(m_strStatusName.ToUtf8().c_str());
    ::rmdir(strFolder.ToUtf8().c_str());
    // The program's own report of the cause comes first, then what the console saw.
    if (!m_strError.IsEmpty())
        m_pWriter->WriteError(m_strError);
    m_pWriter->EndLine();
    return m_nExitCode;
}

int CPipeController::RunProcess(const CString& strProgram, const CString& strFolder)
{
    CProcess process;
    try
    {
        process.Start(strProgram,
                      {u"/Session:\"" + m_strGuiCommandLineSession + u"\"",
                       u"/Pipe_Command:\"" + m_strCommandName + u"\"", u"/Pipe_Status:\"" + m_strStatusName + u"\""},
                      strFolder);
    }
    catch (const CPlatformException& e)
    {
        m_strError = u"Error creating process: " + e.GetErrMessage();
        return -1;
    }
    CLocalSocket command;
    const int nConnected = ConnectCommand(process, command);
    if (nConnected != 0)
        return nConnected;
    return WatchProcess(process, command);
}

// 0 once connected; otherwise the run's exit code.
int CPipeController::ConnectCommand(CProcess& process, CLocalSocket& rCommand)
{
    std::optional<Clock::time_point> stopSince;
    for (;;)
    {
        if (IsStopRequested() && !stopSince)
            stopSince = Clock::now();
        if (stopSince && Clock::now() - *stopSince >= std::chrono::milliseconds(m_dwStopGraceMs))
            return KillStopped(process);
        try
        {
            rCommand = CLocalSocket::Connect(m_strCommandName);
            return 0;
        }
        catch (const CPlatformException& e)
        {
            if (!IsNotListeningYet(e.GetErrNumber()))
            {
                m_strError = u"Error connecting to converter.";
                process.Kill();
                process.Wait(INFINITE);
                return -1;
            }
        }
        if (process.Wait(kConnectSliceMs))
        {
            m_strError = u"Error connecting to converter. Check session name.";
            return -1;
        }
    }
}

int CPipeController::WatchProcess(CProcess& process, CLocalSocket& command)
{
    std::optional<Clock::time_point> stopSent;
    while (!process.Wait(kSliceMs))
    {
        if (!stopSent && IsStopRequested())
        {
            command.Send(StopCommand());
            stopSent = Clock::now();
        }
        if (stopSent && Clock::now() - *stopSent >= std::chrono::milliseconds(m_dwStopGraceMs))
            return KillStopped(process);
    }
    if (process.GetSignal() != 0)
    {
        m_strError.Format(u"The converter was ended by signal %d.", process.GetSignal());
        return -1;
    }
    return process.GetExitCode();
}

int CPipeController::KillStopped(CProcess& process)
{
    if (!process.Kill())
    {
        m_strError = u"Error killing process...";
        return -1;
    }
    process.Wait(INFINITE);
    return kResultStopped;
}

void CPipeController::ServeStatus(CLocalSocket& listener)
{
    if (!listener.IsValid())
        return;
    CLocalSocket connection;
    while (!connection.IsValid())
    {
        if (m_nFinished.load() != 0)
            return;
        connection = listener.Accept(kSliceMs);
    }
    // Everything the program sent is read, up to its closing of the socket.
    std::optional<Clock::time_point> finishedAt;
    std::string strBytes;
    for (;;)
    {
        const CLocalSocket::Result result = connection.Receive(strBytes, kSliceMs);
        if (result == CLocalSocket::Result::Closed)
            return;
        if (result == CLocalSocket::Result::Message)
        {
            ShowStatus(CUtf16Message::Decode(strBytes));
            continue;
        }
        if (m_nFinished.load() != 0 && !finishedAt)
            finishedAt = Clock::now();
        if (finishedAt && Clock::now() - *finishedAt > kStatusDrainLimit)
            return;
    }
}

void CPipeController::ShowStatus(const CString& strMessage)
{
    const CString strOperation = ExtractTag(strMessage, u"<OPERATION>", u"</OPERATION>");
    if (!strOperation.IsEmpty())
        m_pWriter->WriteMessage(strOperation);
    const CString strError = ExtractTag(strMessage, u"<ERROR>", u"</ERROR>");
    if (!strError.IsEmpty())
        m_pWriter->WriteMessage(strError);
    const CString strProgress = ExtractTag(strMessage, u"<PROGRESS>", u"</PROGRESS>");
    if (!strProgress.IsEmpty())
        m_pWriter->WriteProgress(CNumberText::ToInt(strProgress.View()));
}
