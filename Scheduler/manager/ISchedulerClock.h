#pragma once
#include <ctime>

// The time as the scheduler reads it, passed in so that creation times, the status and the
// crontab's spent triggers are tested at chosen moments.
class ISchedulerClock
{
public:
    virtual ~ISchedulerClock() = default;
    virtual std::time_t Now() const = 0;
};
