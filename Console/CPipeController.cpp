#include "CPipeController.h"

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

#include "process/CCommandLineSwitch.h"
#include "CConsoleWriter.h"
#include "CGuid.h"
#include "CNumberText.h"
#include "CPlatformException.h"
#include "settings/CSettingsStore.h"
#include "ipc/CSocketFolder.h"
#include "ipc/CStatusMessage.h"
#include "ipc/CUtf16Message.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr DWORD kSliceMs = 250;
// The program ends a run only once the console took its command socket, so a short run waits
// for the console's next look: the looks come often.
constexpr DWORD kConnectSliceMs = 10;
// After the program has ended, a status socket that stays silent (held open by someone else)
// is given up after this long.
constexpr auto kStatusDrainLimit = std::chrono::seconds(5);
constexpr int kResultStopped = 3;
constexpr char16_t kSocketStem[] = u"orvane";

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

int CPipeController::Run(const CString& strApplication, const CString& strProgramCode,
                         const CString& strSessionName, CConsoleWriter* pWriter)
{
    m_pWriter = pWriter;
    m_nFinished = 0;
    m_nExitCode = 0;
    m_strError.Empty();
    m_bEndedBeforeCommand = FALSE;
    m_nErrorsReported = 0;
    m_strGuiCommandLineSession = strSessionName;

    CString strGuid;
    CString strFolder;
    try
    {
        strGuid = CGuid::NewText();
        strFolder = CSocketFolder::Create(kSocketStem);
    }
    catch (const CPlatformException& e)
    {
        m_pWriter->WriteError(u"Cannot prepare the connection: " + e.GetErrMessage());
        return -1;
    }
    m_strCommandName = strFolder + u"/" + strGuid + u"_Command";
    m_strStatusName = strFolder + u"/" + strGuid + u"_Status";

    const CString strHome = FindProgramFolder(CSettingsStore(kMaker, strApplication));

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
        m_nExitCode = RunProcess(strHome, strProgramCode);
    }
    catch (const std::exception&)
    {
        m_nExitCode = -1;
    }
    m_nFinished = 1;
    if (statusThread.joinable())
        statusThread.join();
    listener.Close();
    // The program's command socket goes too, should the program have been killed.
    CSocketFolder::Remove(strFolder);
    // A program that ended before its command socket, having reported why, was not given a
    // wrong session name: its own cause stands alone.
    if (m_bEndedBeforeCommand && m_nErrorsReported.load() > 0)
        m_strError.Empty();
    // The program's own report of the cause comes first, then what the console saw.
    if (!m_strError.IsEmpty())
        m_pWriter->WriteError(m_strError);
    m_pWriter->EndLine();
    return m_nExitCode;
}

// The program's settings name its folder once the program has run; before that, as on a fresh
// install, the program is looked for beside the console, where both are installed.
CString CPipeController::FindProgramFolder(const CSettingsStore& store)
{
    const CString strHome = store.GetProfileString(u"Common", u"HomeDir", CString());
    if (!strHome.IsEmpty())
    {
        m_strHomeSetting = u"Common/HomeDir \"" + strHome + u"\" in " + store.GetFilePath();
        return strHome;
    }
    m_strHomeSetting = u"the console's own folder, as Common/HomeDir is not set in " + store.GetFilePath();
    return CProcess::GetOwnFolder();
}

int CPipeController::RunProcess(const CString& strHome, const CString& strProgramCode)
{
    if (strHome.IsEmpty())
    {
        m_strError = u"Error creating process: the folder of " + strProgramCode + u" is not known (" + m_strHomeSetting
                     + u", and the system does not tell the console's own folder).";
        return -1;
    }
    const CString strFolder = strHome.Right(1) == u"/" ? strHome : strHome + u"/";
    CProcess process;
    try
    {
        process.Start(strFolder + strProgramCode,
                      {CCommandLineSwitch(u"/Session:").Quote(m_strGuiCommandLineSession),
                       CCommandLineSwitch(u"/Pipe_Command:").Quote(m_strCommandName),
                       CCommandLineSwitch(u"/Pipe_Status:").Quote(m_strStatusName)},
                      strFolder);
    }
    catch (const CPlatformException& e)
    {
        m_strError = u"Error creating process: " + e.GetErrMessage() + u" (the folder of " + strProgramCode + u" is "
                     + m_strHomeSetting + u").";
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
            m_bEndedBeforeCommand = TRUE;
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
    CString strTag;
    CString strText;
    if (!CStatusMessage::Parse(strMessage, strTag, strText) || strText.IsEmpty())
        return;
    if (strTag == CStatusMessage::kError)
        ++m_nErrorsReported;
    if (strTag == CStatusMessage::kOperation)
        m_pWriter->WriteMessage(strText);
    else if (strTag == CStatusMessage::kError)
        m_pWriter->WriteReportedError(strText);
    else if (strTag == CStatusMessage::kProgress)
        m_pWriter->WriteProgress(CNumberText::ToInt(strText.View()));
}
