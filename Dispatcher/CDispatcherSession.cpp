/*
 * Starts a shell script in a session of its own and lets the caller follow, stop and clean it up.
 * Start forks, RunChild prepares the child and execs the shell, and a second pipe tells the parent
 * whether that worked before Start returns. After that the caller reads the output pipe, calls
 * Reap to collect ended children, and uses IsEmpty to learn when the session has no members left.
 * The leader's pid and start time, set by Start, are what KillAll and IsEmpty search the process
 * table with.
 */
#include "CDispatcherSession.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CPlatformException.h"
#include "CSchedulerException.h"

namespace
{
// What the child failed at, sent back on the close-on-exec pipe with its errno.
enum CStep : int
{
    kFolder = 1,
    kExec = 2,
};

// The child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunChild(const char* pszScript, const char* pszFolder, char* const* envp, int hOutput, int hReport)
{
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // exec keeps ignored signals ignored, so without this the script would inherit the
    // dispatcher's ignored SIGPIPE.
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT})
        ::signal(nSignal, SIG_DFL);
    // Close-on-exec: dup2 gives 0 a copy without it, so the task starts with 0, 1 and 2 only.
    const int hNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(hNull, 0);
    ::dup2(hOutput, 1);
    ::dup2(hOutput, 2);
    // Names the step under way, so that a failure below reports the right one; a successful execve
    // does not get to the write.
    int report[2] = {kFolder, 0};
    if (::chdir(pszFolder) == 0)
    {
        report[0] = kExec;
        const char* argv[] = {"/bin/sh", pszScript, nullptr};
        ::execve("/bin/sh", const_cast<char* const*>(argv), envp);
    }
    report[1] = errno;
    (void)!::write(hReport, report, sizeof report);
    ::_exit(127);
}
} // namespace

CDispatcherSession::~CDispatcherSession()
{
    CloseOutput();
}

void CDispatcherSession::BecomeSubreaper()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void CDispatcherSession::Start(const CString& strScript, const CString& strFolder,
                               const std::vector<std::string>& environment)
{
    const std::string strScriptPath = strScript.ToUtf8();
    const std::string strFolderPath = strFolder.ToUtf8();
    std::vector<char*> envp;
    for (const std::string& strEntry : environment)
        envp.push_back(const_cast<char*>(strEntry.c_str()));
    envp.push_back(nullptr);
    int hOutput[2];
    int hReport[2];
    if (::pipe2(hOutput, O_CLOEXEC) != 0)
        throw CSchedulerException(CPlatformException::FromErrno(u"Cannot make the run's pipes"));
    if (::pipe2(hReport, O_CLOEXEC) != 0)
    {
        const CPlatformException error = CPlatformException::FromErrno(u"Cannot make the run's pipes");
        ::close(hOutput[0]);
        ::close(hOutput[1]);
        throw CSchedulerException(error);
    }
    const pid_t nChild = ::fork();
    if (nChild == 0)
        RunChild(strScriptPath.c_str(), strFolderPath.c_str(), envp.data(), hOutput[1], hReport[1]);
    const int nForkError = errno;
    ::close(hOutput[1]);
    ::close(hReport[1]);
    int report[2] = {0, nForkError};
    if (nChild > 0)
    {
        // Blocks until the child execs or fails. A successful exec closes the last write end, read
        // returns 0 and report[0] stays 0; a missing folder delivers {1, ENOENT}. The parent's own
        // hReport[1] had to be closed first, or the end would not come.
        while (::read(hReport[0], report, sizeof report) < 0 && errno == EINTR)
        {
        }
    }
    ::close(hReport[0]);
    if (nChild < 0 || report[0] != 0)
    {
        ::close(hOutput[0]);
        if (nChild > 0)
            ::waitpid(nChild, nullptr, 0);
        // close and waitpid may have changed errno, which FromErrno reads; report[1] holds the
        // child's error or that of fork.
        errno = report[1];
        throw CSchedulerException(CPlatformException::FromErrno(
            report[0] == kFolder ? u"Cannot change to the working folder " + strFolder : CString(u"Cannot start /bin/sh")));
    }
    m_nLeader = nChild;
    m_hOutput = hOutput[0];
    ::fcntl(m_hOutput, F_SETFL, ::fcntl(m_hOutput, F_GETFL) | O_NONBLOCK);
    // The shell has been exec'd by now; its start time is the fork's.
    if (const std::optional<CSchedulerProcess> leader = m_processes.Find(nChild))
        m_nLeaderStart = leader->nStartTicks;
}

void CDispatcherSession::CloseOutput()
{
    if (m_hOutput >= 0)
        ::close(m_hOutput);
    m_hOutput = -1;
}

bool CDispatcherSession::Reap()
{
    int nStatus = 0;
    for (pid_t nDone; (nDone = ::waitpid(-1, &nStatus, WNOHANG)) > 0;)
    {
        if (nDone != m_nLeader)
            continue;
        m_bLeaderReaped = true;
        // Signal 9 gives 137, as a shell reports it. Other children are reaped too, but leave the
        // exit code alone.
        m_nExitCode = WIFSIGNALED(nStatus) ? 128 + WTERMSIG(nStatus) : WEXITSTATUS(nStatus);
    }
    return m_bLeaderReaped;
}

void CDispatcherSession::TerminateLeader() const
{
    // Once the leader is reaped, its pid may belong to another process.
    if (!m_bLeaderReaped)
        ::kill(m_nLeader, SIGTERM);
}

void CDispatcherSession::KillAll() const
{
    for (const pid_t nMember : m_processes.SessionMembers(m_nLeader, m_nLeaderStart))
        ::kill(nMember, SIGKILL);
}

bool CDispatcherSession::IsEmpty() const
{
    return m_processes.SessionMembers(m_nLeader, m_nLeaderStart).empty();
}
