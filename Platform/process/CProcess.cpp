/*
 * Starts a child with posix_spawn and follows it by pid until waitpid collects it. Start builds
 * the arguments, attributes and file actions, then records the pid. Wait is the one place that
 * notices the end and stores the exit code or signal, so IsRunning stays TRUE for a child that has
 * ended until Wait is called. Kill collects nothing, so a Wait has to follow it.
 */
#include "CProcess.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "CPlatformException.h"

extern char** environ;

namespace
{
// The child's end is looked for at this pace while a wait lasts.
constexpr auto kPollStep = std::chrono::milliseconds(5);

// Frees the spawn attributes and file actions whichever way Start ends.
struct CSpawnSetup
{
    posix_spawnattr_t attributes {};
    posix_spawn_file_actions_t actions {};
    CSpawnSetup()
    {
        ::posix_spawnattr_init(&attributes);
        ::posix_spawn_file_actions_init(&actions);
    }
    CSpawnSetup(const CSpawnSetup&) = delete;
    CSpawnSetup& operator=(const CSpawnSetup&) = delete;
    ~CSpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    }
};
} // namespace

void CProcess::Start(const CString& strProgram, const std::vector<CString>& arguments,
                     const CString& strWorkingFolder)
{
    std::vector<std::string> texts{strProgram.ToUtf8()};
    for (const CString& strArgument : arguments)
        texts.push_back(strArgument.ToUtf8());
    std::vector<char*> argv;
    // argv points into the strings of texts, so texts must be complete before this loop: a later
    // push_back could move them and leave the pointers dangling.
    for (std::string& strText : texts)
        argv.push_back(strText.data());
    argv.push_back(nullptr);

    CSpawnSetup setup;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    // A signal the parent ignores stays ignored across exec; without this reset the child could
    // start out deaf to SIGINT or SIGTERM.
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT})
        sigaddset(&defaults, nSignal);
    ::posix_spawnattr_setpgroup(&setup.attributes, 0);
    ::posix_spawnattr_setsigmask(&setup.attributes, &noSignals);
    ::posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    ::posix_spawnattr_setflags(&setup.attributes,
                               POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string strFolder = strWorkingFolder.ToUtf8();
    if (!strFolder.empty())
        ::posix_spawn_file_actions_addchdir_np(&setup.actions, strFolder.c_str());

    pid_t nPid = -1;
    const int nError = ::posix_spawn(&nPid, texts[0].c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    if (nError != 0)
    {
        // posix_spawn returns its error instead of setting errno, so it is put there before
        // FromErrno builds the exception.
        errno = nError;
        throw CPlatformException::FromErrno(strProgram);
    }
    m_nPid = nPid;
    m_bEnded = false;
}

BOOL CProcess::Wait(DWORD dwTimeoutMs)
{
    if (m_nPid <= 0)
        return TRUE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    while (!m_bEnded)
    {
        int nStatus = 0;
        // With INFINITE the call blocks until the child ends; otherwise WNOHANG makes it return 0
        // while the child runs, and the loop sleeps between tries.
        const pid_t nDone = ::waitpid(m_nPid, &nStatus, dwTimeoutMs == INFINITE ? 0 : WNOHANG);
        if (nDone == m_nPid)
        {
            m_bEnded = true;
            m_nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
            m_nSignal = WIFSIGNALED(nStatus) ? WTERMSIG(nStatus) : 0;
            break;
        }
        if (nDone < 0 && errno != EINTR)
        {
            // Nobody left to wait for (collected elsewhere): count it as ended with no code.
            m_bEnded = true;
            break;
        }
        if (dwTimeoutMs != INFINITE && std::chrono::steady_clock::now() >= deadline)
            return FALSE;
        if (nDone == 0)
            std::this_thread::sleep_for(kPollStep);
    }
    return TRUE;
}

BOOL CProcess::Kill()
{
    if (!IsRunning())
        return TRUE;
    // Start made the child the leader of its group, so the group id equals the pid and the
    // negative pid addresses the whole group. If that fails, the child alone is tried.
    return ::kill(-m_nPid, SIGKILL) == 0 || ::kill(m_nPid, SIGKILL) == 0;
}

CString CProcess::GetOwnPath()
{
    char szPath[PATH_MAX];
    const ssize_t nLength = ::readlink("/proc/self/exe", szPath, sizeof szPath);
    // readlink adds no terminating zero and cuts silently, so a result that fills the buffer
    // counts as cut and gives an empty path.
    if (nLength <= 0 || static_cast<std::size_t>(nLength) >= sizeof szPath)
        return CString();
    return CString::FromUtf8(std::string_view(szPath, static_cast<std::size_t>(nLength)));
}

CString CProcess::GetOwnFolder()
{
    const CString strPath = GetOwnPath();
    return strPath.Left(strPath.ReverseFind(u'/') + 1);
}
