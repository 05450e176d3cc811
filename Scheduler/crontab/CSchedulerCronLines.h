#pragma once

#include "CSchedulerCrontabSync.h"

#include "CString.h"

#include <ctime>
#include <string>
#include <vector>

// The crontab lines of the tasks: for each trigger that can still start its task, its time
// fields and the dispatcher called with the task's id and the trigger's index. Nothing else of
// a task reaches the crontab. The dispatcher's path is single-quoted with "%" written "\%" (cron
// would read it as a line break); a path that holds a line break cannot be written at all.
class CSchedulerCronLines
{
public:
    explicit CSchedulerCronLines(CString strDispatcher);

    // The lines as of tNow; false with the cause in strError when one cannot be written.
    bool Of(const std::vector<CSchedulerCronTask>& tasks, std::time_t tNow, std::vector<std::string>& lines, CString& strError) const;

    // Whether the trigger gets a line as of tNow: a valid, enabled time-based trigger with a
    // moment left that the guard may still start.
    static bool HasLine(const CSchedulerTrigger& trigger, std::time_t tNow);

private:
    bool Command(std::string& strCommand, CString& strError) const;

    CString m_strDispatcher;
};
