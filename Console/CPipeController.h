#pragma once
#include <atomic>
#include <functional>

#include "ipc/CLocalSocket.h"
#include "process/CProcess.h"
#include "CString.h"
#include "PlatformTypes.h"

class CConsoleWriter;
class CSettingsStore;

// Runs one saved session through the program in session mode: makes up two socket names in a
// private folder (removed at the end, sockets and all; one a killed run left is removed by the
// next), listens on the status socket, starts the program with "/Session:", "/Pipe_Command:"
// and "/Pipe_Status:", prints what the program reports until it closes the status socket,
// forwards a stop request as "<STOP>" on the program's command socket, and ends with the
// program's exit code. A program that has not ended within the grace time after the stop (or
// whose command socket never opened in that time) is killed, and the run counts as stopped
// (3). -1 for every failure of its own; a program that ends before its command socket is told
// to check the session name only when it gave no cause of its own. The console's own failure
// goes to standard error, once; the program, which the console watches, leaves its causes to
// the console.
class CPipeController
{
public:
    static constexpr DWORD kDefaultStopGraceMs = 20000;
    // The maker under whose name the program keeps its settings file.
    static constexpr char16_t kMaker[] = u"Halvern Technologies";

    explicit CPipeController(DWORD dwStopGraceMs = kDefaultStopGraceMs);
    CPipeController(const CPipeController&) = delete;
    CPipeController& operator=(const CPipeController&) = delete;

    // strApplication names the program's settings, whose "Common"/"HomeDir" is the folder of
    // the program file strProgramCode; without it the program is looked for in the console's
    // own folder.
    int Run(const CString& strApplication, const CString& strProgramCode, const CString& strSessionName,
            CConsoleWriter* pWriter);
    // Safe from any thread.
    void RequestStop() { m_nStopRequest = 1; }
    // Also asked at every look at the stop request (the signal flag of the console).
    void SetStopProbe(std::function<BOOL()> fnProbe) { m_fnStopProbe = std::move(fnProbe); }
    int GetExitCode() const { return m_nExitCode; }

private:
    BOOL IsStopRequested() const;
    // The program's folder, and in m_strHomeSetting where it comes from.
    CString FindProgramFolder(const CSettingsStore& store);
    // The program's whole life: start, connect the command socket, watch, stop. Returns the
    // exit code; an error of its own is kept in m_strError.
    int RunProcess(const CString& strHome, const CString& strProgramCode);
    int ConnectCommand(CProcess& process, CLocalSocket& rCommand);
    int WatchProcess(CProcess& process, CLocalSocket& command);
    int KillStopped(CProcess& process);
    void ServeStatus(CLocalSocket& listener);
    void ShowStatus(const CString& strMessage);

    const DWORD m_dwStopGraceMs;
    std::atomic<int> m_nFinished{0};
    std::atomic<int> m_nStopRequest{0};
    CConsoleWriter* m_pWriter = nullptr;
    int m_nExitCode = 0;
    CString m_strGuiCommandLineSession;
    CString m_strCommandName;
    CString m_strStatusName;
    CString m_strError;                 // written by the process thread, read after it ended
    BOOL m_bEndedBeforeCommand = FALSE; // likewise: the program ended before its command socket
    std::atomic<int> m_nErrorsReported{0};
    CString m_strHomeSetting;           // where the program's folder comes from, for messages
    std::function<BOOL()> m_fnStopProbe;
};
