/*
 * Runs the `crontab` command as a child process and turns its output and exit code into a read or
 * a replacement of the whole table. Read and Write build the arguments and pass them to Run, which
 * opens three pipes, spawns the child, feeds and drains it in Exchange and collects it in
 * ExitCodeOf. Both steps share one deadline, so the time-out covers the whole call and not each
 * step. Run reports only that the program could not be run or talked to; a non-zero exit code is
 * left to Read and Write to judge.
 */
#include "CSchedulerCrontabProgram.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// The three pipes of the child, closed whichever way a run ends.
struct CPipes
{
    // The first index is the descriptor the child will see (0 input, 1 output, 2 errors); in each
    // pair [0] is the read end and [1] the write end. -1 marks an end that is not open, so the
    // destructor copes with an Open that failed halfway.
    int fds[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    CPipes(const CPipes&) = delete;
    CPipes& operator=(const CPipes&) = delete;
    CPipes() = default;
    ~CPipes()
    {
        for (auto& pair : fds)
            for (int& fd : pair)
                Close(fd);
    }
    bool Open()
    {
        // Close-on-exec keeps these originals out of the child, whose duplicates from Spawn do not
        // carry the flag. Otherwise the child would hold the write end of its own input and never
        // see its end.
        for (auto& pair : fds)
            if (::pipe2(pair, O_CLOEXEC) != 0)
                return false;
        return true;
    }
    static void Close(int& fd)
    {
        // Setting the descriptor to -1 makes a second Close do nothing; its number may by then
        // belong to another open file.
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// A write to a crontab that ended early must fail with EPIPE, not end this program: SIGPIPE
// is blocked in this thread while the child runs, and one that came is taken before the old
// mask returns.
class CNoPipeSignal
{
public:
    CNoPipeSignal()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    CNoPipeSignal(const CNoPipeSignal&) = delete;
    CNoPipeSignal& operator=(const CNoPipeSignal&) = delete;
    ~CNoPipeSignal()
    {
        // With a zero wait each pass takes a pending SIGPIPE, and -1 ends the loop when none is
        // left.
        const timespec noWait{};
        while (::sigtimedwait(&m_pipe, nullptr, &noWait) > 0)
        {
        }
        ::pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
};

// The child's messages in English, so "no crontab for" can be recognised.
std::vector<std::string> Environment()
{
    // An inherited LC_ALL is dropped, not just followed by ours, because with two entries it is
    // open which one a program finds. LANG and the other LC_ variables may stay, since LC_ALL
    // outranks them.
    std::vector<std::string> texts;
    for (char** ppsz = environ; *ppsz != nullptr; ++ppsz)
        if (std::strncmp(*ppsz, "LC_ALL=", 7) != 0 && std::strncmp(*ppsz, "LANGUAGE=", 9) != 0)
            texts.emplace_back(*ppsz);
    texts.emplace_back("LC_ALL=C");
    return texts;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    // The pointers lead into the strings of texts, which must stay alive and unchanged until the
    // spawn returns. The closing null ends the list, as argv and envp require.
    std::vector<char*> pointers;
    for (std::string& str : texts)
        pointers.push_back(str.data());
    pointers.push_back(nullptr);
    return pointers;
}

pid_t Spawn(std::vector<std::string> arguments, CPipes& pipes, int& nError)
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // The child reads from pipe 0 and writes to pipes 1 and 2, hence the read end for descriptor 0
    // and the write end for the others.
    for (int nFd = 0; nFd < 3; ++nFd)
        ::posix_spawn_file_actions_adddup2(&actions, pipes.fds[nFd][nFd == 0 ? 0 : 1], nFd);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    // A signal mask outlives exec, so the SIGPIPE blocked by CNoPipeSignal would stay blocked in
    // crontab too. The child starts with an empty mask and the default action instead.
    sigset_t none;
    sigemptyset(&none);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> environment = Environment();
    pid_t nPid = -1;
    // posix_spawnp returns its error number and does not report it through errno.
    nError = ::posix_spawnp(&nPid, "crontab", &actions, &attributes, Pointers(arguments).data(), Pointers(environment).data());
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return nError == 0 ? nPid : -1;
}

using CDeadline = std::chrono::steady_clock::time_point;

// The milliseconds left until the deadline, 0 once it passed.
int MillisecondsLeft(CDeadline deadline)
{
    // The cast cuts off fractions, so 0.9 ms left already counts as 0.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Feeds the input and collects both outputs until the child has closed them; ETIMEDOUT when
// the deadline passes first.
bool Exchange(CPipes& pipes, const std::string& strInput, std::string& strOutput, std::string& strErrors, int& nError,
              CDeadline deadline)
{
    int& fdIn = pipes.fds[0][1];
    int& fdOut = pipes.fds[1][0];
    int& fdErr = pipes.fds[2][0];
    std::size_t nWritten = 0;
    // Without input, as for `-l`, the child gets its end of input at once.
    if (strInput.empty())
        CPipes::Close(fdIn);
    // The outputs alone decide the end, since a child may quit without reading all its input. poll
    // skips negative descriptors, so closed pipes can keep their places in the array.
    while (fdOut >= 0 || fdErr >= 0)
    {
        pollfd polls[3] = {{fdIn, POLLOUT, 0}, {fdOut, POLLIN, 0}, {fdErr, POLLIN, 0}};
        const int nReady = ::poll(polls, 3, MillisecondsLeft(deadline));
        if (nReady < 0)
        {
            // The wait is worked out again from the fixed deadline, so repeated signals cannot
            // stretch it.
            if (errno == EINTR)
                continue;
            nError = errno;
            return false;
        }
        if (nReady == 0)
        {
            nError = ETIMEDOUT;
            return false;
        }
        if (fdIn >= 0 && polls[0].revents != 0)
        {
            // A non-blocking write may take only a part: if the pipe accepts 65536 of 100000
            // bytes, the next round goes on with the other 34464.
            const ssize_t nCount = ::write(fdIn, strInput.data() + nWritten, strInput.size() - nWritten);
            if (nCount > 0)
                nWritten += static_cast<std::size_t>(nCount);
            // Closing after the last byte is the end of input that `crontab -` waits for. EPIPE
            // also just closes the input, because the child's own message and exit code explain
            // more than a failed write.
            if ((nCount < 0 && errno != EAGAIN && errno != EINTR) || nWritten == strInput.size())
                CPipes::Close(fdIn);
        }
        for (int nIndex : {1, 2})
        {
            // Both outputs are drained in the same loop; reading one to its end first could leave
            // the child stuck on a full pipe of the other.
            int& fd = nIndex == 1 ? fdOut : fdErr;
            if (fd < 0 || polls[nIndex].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t nCount = ::read(fd, buffer, sizeof buffer);
            if (nCount > 0)
                (nIndex == 1 ? strOutput : strErrors).append(buffer, static_cast<std::size_t>(nCount));
            else if (nCount == 0 || errno != EINTR)
                CPipes::Close(fd);
        }
    }
    // A child that closed its outputs but still reads must get its end of input, or it would not
    // finish.
    CPipes::Close(fdIn);
    return true;
}

// The child's exit code; a child still there at the deadline is killed (-1).
int ExitCodeOf(pid_t nPid, CDeadline deadline, bool& bTimedOut)
{
    int nStatus = 0;
    for (;;)
    {
        // WNOHANG returns 0 while the child still runs, which lets the loop look at the deadline
        // between tries.
        const pid_t nDone = ::waitpid(nPid, &nStatus, WNOHANG);
        if (nDone == nPid)
            return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
        if (nDone < 0 && errno != EINTR)
            return -1;
        if (MillisecondsLeft(deadline) == 0)
            break;
        // The child has closed its outputs and ends in a moment; a short nap, not a spin.
        ::poll(nullptr, 0, std::min(MillisecondsLeft(deadline), 10));
    }
    bTimedOut = true;
    ::kill(nPid, SIGKILL);
    // The killed child must still be waited for, or it would remain as a zombie.
    while (::waitpid(nPid, &nStatus, 0) < 0 && errno == EINTR)
    {
    }
    return -1;
}
}

CSchedulerCrontabProgram::CSchedulerCrontabProgram(CString strUser, int nTimeoutMs)
    : m_strUser(std::move(strUser)), m_nTimeoutMs(nTimeoutMs)
{
}

bool CSchedulerCrontabProgram::Read(std::string& strText, CString& strError)
{
    CResult result;
    if (!Run(Arguments("-l"), {}, result, strError))
        return false;
    if (result.nExitCode == 0)
    {
        strText = result.strOutput;
        return true;
    }
    // Only this message at the very start counts as an empty crontab. Any other failure must stay
    // an error, or the caller would take an unread table for an empty one and write over it.
    if (result.strErrors.starts_with("no crontab for "))
    {
        strText.clear();
        return true;
    }
    strError = Failure("read", result);
    return false;
}

bool CSchedulerCrontabProgram::Write(const std::string& strText, CString& strError)
{
    CResult result;
    if (!Run(Arguments("-"), strText, result, strError))
        return false;
    if (result.nExitCode == 0)
        return true;
    strError = Failure("write", result);
    return false;
}

std::vector<std::string> CSchedulerCrontabProgram::Arguments(const char* pszAction) const
{
    std::vector<std::string> arguments{"crontab"};
    if (!m_strUser.IsEmpty())
    {
        arguments.emplace_back("-u");
        arguments.push_back(m_strUser.ToUtf8());
    }
    // The action comes last because "-" is an operand that follows the options: crontab -u backup
    // -.
    arguments.emplace_back(pszAction);
    return arguments;
}

bool CSchedulerCrontabProgram::Run(const std::vector<std::string>& arguments, const std::string& strInput, CResult& result, CString& strError) const
{
    const CNoPipeSignal noPipeSignal;
    CPipes pipes;
    int nError = 0;
    if (!pipes.Open())
        nError = errno;
    // A failed pipe leaves its errno in nError, which skips the spawn and shares its error
    // message.
    const pid_t nPid = nError == 0 ? Spawn(arguments, pipes, nError) : -1;
    if (nPid < 0)
    {
        strError = CString(u"Cannot run crontab: ") + CString(std::strerror(nError));
        return false;
    }
    // Only the parent's ends stay open here, so the child's end of input comes with ours.
    CPipes::Close(pipes.fds[0][0]);
    // A read reports the end only when no write end is open anywhere; a copy kept here would hold
    // Exchange until the deadline.
    CPipes::Close(pipes.fds[1][1]);
    CPipes::Close(pipes.fds[2][1]);
    // A long input is fed as the child takes it, never blocking while it waits to be read.
    ::fcntl(pipes.fds[0][1], F_SETFL, O_NONBLOCK);
    const CDeadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nTimeoutMs);
    const bool bExchanged = Exchange(pipes, strInput, result.strOutput, result.strErrors, nError, deadline);
    bool bTimedOut = !bExchanged && nError == ETIMEDOUT;
    if (bTimedOut)
        ::kill(nPid, SIGKILL);
    // This also runs after a failed exchange, so the child is collected before an error is
    // returned. It can set bTimedOut itself when a child closes its outputs but does not end.
    result.nExitCode = ExitCodeOf(nPid, deadline, bTimedOut);
    if (bTimedOut)
    {
        // 10000 gives "10 seconds", 1500 gives "1500 ms".
        const std::string strTime = m_nTimeoutMs % 1000 == 0 ? std::to_string(m_nTimeoutMs / 1000) + " seconds"
                                                             : std::to_string(m_nTimeoutMs) + " ms";
        strError = CString("crontab did not answer within " + strTime + " and was stopped");
        return false;
    }
    if (!bExchanged)
    {
        strError = CString(u"Cannot talk to crontab: ") + CString(std::strerror(nError));
        return false;
    }
    return true;
}

CString CSchedulerCrontabProgram::Failure(const char* pszWhat, const CResult& result)
{
    std::string strReason = result.strErrors;
    while (!strReason.empty() && (strReason.back() == '\n' || strReason.back() == '\r' || strReason.back() == ' '))
        strReason.pop_back();
    // A child that said nothing, or only blanks and line ends, is described by its exit code,
    // which is -1 if a signal ended it.
    if (strReason.empty())
        strReason = "crontab ended with exit code " + std::to_string(result.nExitCode);
    return CString("Cannot " + std::string(pszWhat) + " the crontab: " + strReason);
}
