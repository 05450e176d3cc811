#pragma once
#include <string>
#include <vector>

#include "store/CSchedulerTaskRecord.h"

// The environment a run gets, as "NAME=value" texts. A fired run gets what cron gave the
// dispatcher; a run started now gets what cron would give the user (HOME, LOGNAME and USER of
// the account, SHELL=/bin/sh, PATH=/usr/bin:/bin), so that it behaves like a scheduled start
// rather than like the program that asked for it. Both get the task's recorded ODBCINI,
// ODBCSYSINI and LD_LIBRARY_PATH, which cron knows nothing of.
class CDispatcherEnvironment
{
public:
    static std::vector<std::string> OfFire(const CSchedulerTaskRecord& record);
    static std::vector<std::string> OfRun(const CSchedulerTaskRecord& record);

private:
    static void Set(std::vector<std::string>& environment, const std::string& strName, const std::string& strValue);
    static void AddRecorded(std::vector<std::string>& environment, const CSchedulerTaskRecord& record);
};
