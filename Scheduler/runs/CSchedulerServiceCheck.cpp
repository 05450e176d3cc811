/*
 * Looks through the process list for the daemon that starts tasks and returns early without a
 * warning when the list cannot be trusted.
 */
#include "CSchedulerServiceCheck.h"

CString CSchedulerServiceCheck::GetWarning(const CSchedulerProcessTable& processes)
{
    if (!processes.ShowsOtherUsers())
        return CString();
    for (const CSchedulerProcess& process : processes.List())
    {
        if (process.strName == u"cron" || process.strName == u"crond")
            return CString();
    }
    return u"No cron daemon is running: scheduled tasks will not start.";
}
