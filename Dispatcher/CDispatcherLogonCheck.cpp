/*
 * Decides whether an account has a live login by asking logind first and reading utmp only when
 * logind gives no usable answer. The one-argument IsLoggedOn passes AskLogind's result to the
 * two-argument one, where an empty optional leads to HasUtmpEntry and a state text settles the
 * question. AskLogind gets its text from RunLoginctl, which runs the command as a child and
 * gathers its output and exit code. Nothing is cached, so a further question starts a new
 * loginctl.
 */
#include "CDispatcherLogonCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vector>

extern char** environ;

namespace
{
struct CAnswer
{
    int nExitCode = -1;
    std::string strOutput;   // standard output and errors
};

std::string ReadAll(int hFile)
{
    std::string strText;
    char buffer[4096];
    // The end of the data comes only once every write end is closed, so RunLoginctl closes its own
    // hPipe[1] before calling this. An interrupted read is retried; another error ends the loop
    // with what was read so far.
    for (ssize_t nRead; (nRead = ::read(hFile, buffer, sizeof buffer)) != 0;)
    {
        if (nRead > 0)
            strText.append(buffer, static_cast<std::size_t>(nRead));
        else if (errno != EINTR)
            break;
    }
    return strText;
}

std::optional<CAnswer> RunLoginctl(const std::string& strAccount)
{
    int hPipe[2];
    if (::pipe2(hPipe, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, hPipe[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, hPipe[1], 2);
    // argv points into these strings, so they must stay unchanged until posix_spawnp has returned.
    std::vector<std::string> texts = {"loginctl", "show-user", strAccount, "--property=State", "--value"};
    std::vector<char*> argv;
    for (std::string& strText : texts)
        argv.push_back(strText.data());
    argv.push_back(nullptr);
    pid_t nPid = -1;
    const int nError = ::posix_spawnp(&nPid, "loginctl", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(hPipe[1]);
    if (nError != 0)
    {
        ::close(hPipe[0]);
        return std::nullopt;
    }
    CAnswer answer;
    // Drained before waitpid: a child blocked on a full pipe would not exit, and the wait would
    // not end.
    answer.strOutput = ReadAll(hPipe[0]);
    ::close(hPipe[0]);
    int nStatus = 0;
    while (::waitpid(nPid, &nStatus, 0) < 0 && errno == EINTR)
    {
    }
    answer.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return answer;
}
} // namespace

CDispatcherLogonCheck::CDispatcherLogonCheck(CString strUtmpPath) : m_strUtmpPath(std::move(strUtmpPath))
{
}

bool CDispatcherLogonCheck::IsLoggedOn(const CString& strAccount) const
{
    return IsLoggedOn(strAccount, AskLogind(strAccount));
}

bool CDispatcherLogonCheck::IsLoggedOn(const CString& strAccount, const std::optional<CString>& logindState) const
{
    if (!logindState)
        return HasUtmpEntry(strAccount);
    return *logindState == u"active" || *logindState == u"online";
}

std::optional<CString> CDispatcherLogonCheck::AskLogind(const CString& strAccount)
{
    const std::optional<CAnswer> answer = RunLoginctl(strAccount.ToUtf8());
    if (!answer)
        return std::nullopt;
    std::string strText = answer->strOutput;
    // Turns "active" with its line end into plain "active", which the exact comparison in
    // IsLoggedOn needs.
    while (!strText.empty() && (strText.back() == '\n' || strText.back() == ' '))
        strText.pop_back();
    if (answer->nExitCode == 0)
        return CString::FromUtf8(strText);
    // logind answered, and knows no session or lingering of the user.
    if (strText.find("not logged in") != std::string::npos)
        return CString(u"offline");
    return std::nullopt;
}

bool CDispatcherLogonCheck::HasUtmpEntry(const CString& strAccount) const
{
    const std::string strName = strAccount.ToUtf8();
    const int hFile = ::open(m_strUtmpPath.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC);
    if (hFile < 0)
        return false;
    bool bFound = false;
    utmp entry{};
    while (!bFound && ::read(hFile, &entry, sizeof entry) == static_cast<ssize_t>(sizeof entry))
    {
        // A name that fills ut_user has no closing zero, so strnlen bounds it by the field's size.
        bFound = entry.ut_type == USER_PROCESS &&
                 std::string(entry.ut_user, ::strnlen(entry.ut_user, sizeof entry.ut_user)) == strName;
    }
    ::close(hFile);
    return bFound;
}
