#pragma once

#include "triggers/CSchedulerTrigger.h"

#include <string>

// The five time fields of the one crontab line of a valid time-based trigger. The line is wide
// and the guard narrows it: cron cannot count weeks or years, nor tell the fourth Thursday, so
// the line fires on every minute that may be due and the occurrence rules decide. Day of month
// and day of week are never both restricted, as cron would start on either. A repetition fires
// every gcd(interval, 60) minutes from the start minute through the hours it spans, and a
// window that runs past midnight widens the day fields to the days it reaches.
class CSchedulerCronFields
{
public:
    static std::string Of(const CSchedulerTrigger& trigger);
};
