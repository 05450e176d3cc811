#pragma once

#include "CSchedulerTrigger.h"

#include "CString.h"

// Whether a trigger can be kept: a -1 field, an impossible date or time, an end before the
// begin, 0 days or weeks, an empty mask, a week outside 1 to 5 or a duration below the interval
// is refused with the reason, so that no trigger is stored that would fire wrongly or never.
class CSchedulerTriggerCheck
{
public:
    // True when the trigger is valid; otherwise false and, when given, the reason in *pReason.
    static bool IsValid(const CSchedulerTrigger& trigger, CString* pReason = nullptr);
};
