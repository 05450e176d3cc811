#pragma once
#include "store/CSchedulerProcessTable.h"
#include "CString.h"

// Whether the cron daemon runs, for the task list: without it no task starts, and nothing else
// would tell the user. Found by name ("cron" or "crond") among the processes; when the proc
// folder hides other users' processes the daemon cannot be seen, and nothing is said.
class CSchedulerServiceCheck
{
public:
    // The warning, or empty.
    static CString GetWarning(const CSchedulerProcessTable& processes);
};
