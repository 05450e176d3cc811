#pragma once

#include "CSchedulerTrigger.h"

#include "CString.h"

// The one-line text of a trigger as the task dialog lists it, e.g. "At 22:00 every 2 weeks on
// Mon, Fri, starting 2025-01-06, every 15 minutes for 2 hours, until 2025-12-31 (disabled)" or
// "At system start-up (not run here)".
class CSchedulerTriggerText
{
public:
    static CString Describe(const CSchedulerTrigger& trigger);
};
