#pragma once
#include <sys/types.h>
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

// A child program started with posix_spawn in a process group of its own, so that the
// terminal's Ctrl+C reaches only its parent, which decides how to stop it.
class CProcess
{
public:
    CProcess() = default;
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    // Starts the program (a path, not searched in PATH) with the arguments, in the working
    // folder when one is given, with the caller's environment and default signal handling.
    // Failure throws CPlatformException with the system's reason.
    void Start(const CString& strProgram, const std::vector<CString>& arguments, const CString& strWorkingFolder);
    // TRUE once the child has ended, waiting at most dwTimeoutMs (INFINITE: no limit).
    BOOL Wait(DWORD dwTimeoutMs);
    // After the end: the exit code (0-255), or -1 when a signal ended it (GetSignal tells which).
    int GetExitCode() const { return m_nExitCode; }
    int GetSignal() const { return m_nSignal; }
    // Ends the child's whole process group at once; FALSE when that could not be done.
    BOOL Kill();
    BOOL IsRunning() const { return m_nPid > 0 && !m_bEnded; }
    pid_t GetProcessId() const { return m_nPid; }

    // The running program's own file, links resolved; empty when the system cannot tell.
    static CString GetOwnPath();
    // Its folder with a trailing "/"; empty likewise. Programs installed side by side find each
    // other there.
    static CString GetOwnFolder();

private:
    pid_t m_nPid = -1;
    bool m_bEnded = false;
    int m_nExitCode = -1;
    int m_nSignal = 0;
};
