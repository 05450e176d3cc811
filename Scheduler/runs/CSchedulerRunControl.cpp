#include "CSchedulerRunControl.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "CPlatformException.h"
#include "CSchedulerException.h"

namespace
{
// The detached dispatcher's own child: a new session, /dev/null for its standard files, the
// signals as a fresh program has them. Only async-signal-safe calls, as the caller may have
// threads. An exec failure goes back as its errno on the close-on-exec pipe.
[[noreturn]] void ExecDetached(char* const* argv, int hReport)
{
    ::setsid();
    if (::fork() != 0)
        ::_exit(0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGCHLD})
        ::signal(nSignal, SIG_DFL);
    // Close-on-exec: the copies dup2 makes on 0 to 2 keep it off, the original goes at exec.
    const int hNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int hFile = 0; hFile <= 2; ++hFile)
        ::dup2(hNull, hFile);
    ::execv(argv[0], argv);
    const int nError = errno;
    (void)!::write(hReport, &nError, sizeof nError);
    ::_exit(127);
}
} // namespace

CSchedulerRunControl::CSchedulerRunControl(const CSchedulerRunStateFile& runState, CString strDispatcher)
    : m_runState(runState), m_strDispatcher(std::move(strDispatcher))
{
}

void CSchedulerRunControl::Start(const CString& strId) const
{
    std::string strProgram = m_strDispatcher.ToUtf8();
    std::string strVerb = "run";
    std::string strTask = strId.ToUtf8();
    char* argv[] = {strProgram.data(), strVerb.data(), strTask.data(), nullptr};
    int hReport[2];
    if (::pipe2(hReport, O_CLOEXEC) != 0)
        throw CSchedulerException(CPlatformException::FromErrno(u"Cannot start the dispatcher " + m_strDispatcher));
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        ::close(hReport[0]);
        ExecDetached(argv, hReport[1]);
    }
    const int nForkError = errno;
    ::close(hReport[1]);
    int nError = 0;
    if (nChild < 0)
        nError = nForkError;
    else
    {
        while (::waitpid(nChild, nullptr, 0) < 0 && errno == EINTR)
        {
        }
        // The pipe closes with the exec; four bytes on it are the exec's errno.
        while (::read(hReport[0], &nError, sizeof nError) < 0 && errno == EINTR)
        {
        }
    }
    ::close(hReport[0]);
    if (nError != 0)
    {
        errno = nError;
        throw CSchedulerException(CPlatformException::FromErrno(u"Cannot start the dispatcher " + m_strDispatcher));
    }
}

void CSchedulerRunControl::Stop(const CString& strId) const
{
    const CSchedulerRunStateFile::CState state = m_runState.Read(strId);
    if (!m_runState.IsRunning(state))
        return;
    if (state.nDispatcherPid && state.nDispatcherStart && IsAlive(*state.nDispatcherPid, *state.nDispatcherStart))
    {
        ::kill(*state.nDispatcherPid, SIGTERM);
        return;
    }
    if (state.nLeaderStart && IsAlive(*state.nPid, *state.nLeaderStart))
    {
        ::kill(*state.nPid, SIGTERM);
        return;
    }
    for (const pid_t nMember : m_runState.GetProcesses().SessionMembers(*state.nPid, state.nLeaderStart.value_or(0)))
        ::kill(nMember, SIGKILL);
}

bool CSchedulerRunControl::IsAlive(pid_t nPid, std::uint64_t nStartTicks) const
{
    const std::optional<CSchedulerProcess> process = m_runState.GetProcesses().Find(nPid);
    return process && !process->bZombie && process->nStartTicks == nStartTicks;
}
