/*
 * Builds the list from one of two starting points, the dispatcher's own environment or a small
 * fixed set. Both add the task's recorded values last, and Set replaces an entry of the same name,
 * so a recorded value wins over an earlier one.
 */
#include "CDispatcherEnvironment.h"

#include <pwd.h>
#include <unistd.h>

extern char** environ;

std::vector<std::string> CDispatcherEnvironment::OfFire(const CSchedulerTaskRecord& record)
{
    std::vector<std::string> environment;
    for (char** ppszEntry = environ; *ppszEntry != nullptr; ++ppszEntry)
        environment.emplace_back(*ppszEntry);
    AddRecorded(environment, record);
    return environment;
}

std::vector<std::string> CDispatcherEnvironment::OfRun(const CSchedulerTaskRecord& record)
{
    // Starts empty, so nothing of the caller's environment gets in. If the user has no passwd
    // entry, HOME, LOGNAME and USER are left out.
    std::vector<std::string> environment;
    // The task runs as the user who made it: its account is this user's login name.
    if (const passwd* pUser = ::getpwuid(::geteuid()); pUser != nullptr)
    {
        Set(environment, "HOME", pUser->pw_dir);
        Set(environment, "LOGNAME", pUser->pw_name);
        Set(environment, "USER", pUser->pw_name);
    }
    Set(environment, "SHELL", "/bin/sh");
    Set(environment, "PATH", "/usr/bin:/bin");
    AddRecorded(environment, record);
    return environment;
}

void CDispatcherEnvironment::Set(std::vector<std::string>& environment, const std::string& strName,
                                 const std::string& strValue)
{
    // The equals sign is part of the comparison, so setting HOME does not overwrite an entry such
    // as HOMEPAGE=x.
    const std::string strPrefix = strName + "=";
    for (std::string& strEntry : environment)
    {
        if (strEntry.rfind(strPrefix, 0) == 0)
        {
            strEntry = strPrefix + strValue;
            return;
        }
    }
    environment.push_back(strPrefix + strValue);
}

void CDispatcherEnvironment::AddRecorded(std::vector<std::string>& environment, const CSchedulerTaskRecord& record)
{
    for (const auto& [strName, strValue] : record.environment)
        Set(environment, strName.ToUtf8(), strValue.ToUtf8());
}
