#pragma once

#include "triggers/CSchedulerTrigger.h"
#include "ISchedulerCrontab.h"

#include "CString.h"

#include <ctime>
#include <vector>

// What the crontab block needs of one task: its id (the only name that reaches the crontab),
// its flags and its ordered triggers. A task without an application has no lines.
struct CSchedulerCronTask
{
    CString strId;
    DWORD dwFlags = 0;
    bool bHasApplication = false;
    std::vector<CSchedulerTrigger> triggers;
};

// Rewrites the lines between "# BEGIN Orvane scheduled tasks" and "# END Orvane scheduled tasks"
// from the task store alone, keeping every other byte of the crontab, so a sync heals a moved
// install or a failed earlier one. Broken markers or an unreadable crontab leave it untouched.
class CSchedulerCrontabSync
{
public:
    // strDispatcher: the absolute path of Orvane_Sched beside the running program.
    CSchedulerCrontabSync(ISchedulerCrontab& crontab, CString strDispatcher);

    // Writes the block for these tasks as of tNow (spent triggers get no line). False with the
    // cause in strError; the crontab is then unchanged.
    bool Sync(const std::vector<CSchedulerCronTask>& tasks, std::time_t tNow, CString& strError);

private:
    ISchedulerCrontab& m_crontab;
    CString m_strDispatcher;
};
