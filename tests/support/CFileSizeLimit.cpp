#include "CFileSizeLimit.h"

#include <cerrno>
#include <csignal>
#include <exception>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
void WriteAll(int nFile, const std::string& strBytes)
{
    std::size_t nDone = 0;
    while (nDone < strBytes.size())
    {
        const ssize_t n = ::write(nFile, strBytes.data() + nDone, strBytes.size() - nDone);
        if (n <= 0)
            return;
        nDone += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void RunChild(int nReport, off_t nLimit, const std::function<std::string()>& fn)
{
    std::string strReport;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(nLimit);
    std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        strReport = "the file size limit cannot be set";
    else
    {
        try
        {
            strReport = fn();
        }
        catch (const std::exception& e)
        {
            strReport = std::string("exception: ") + e.what();
        }
    }
    WriteAll(nReport, strReport);
    ::_exit(0);
}
} // namespace

std::string CFileSizeLimit::Run(off_t nLimit, const std::function<std::string()>& fn)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t nChild = ::fork();
    if (nChild < 0)
        return "no child process";
    if (nChild == 0)
    {
        ::close(pipeEnds[0]);
        RunChild(pipeEnds[1], nLimit, fn);
    }
    ::close(pipeEnds[1]);
    std::string strReport;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;)
    {
        if (n > 0)
            strReport.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int nStatus = 0;
    while (::waitpid(nChild, &nStatus, 0) < 0 && errno == EINTR)
    {
    }
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        return "the child ended abnormally: " + strReport;
    return strReport;
}
