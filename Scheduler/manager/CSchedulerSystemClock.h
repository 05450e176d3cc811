#pragma once
#include "ISchedulerClock.h"

// The system's clock, for the programs.
class CSchedulerSystemClock : public ISchedulerClock
{
public:
    std::time_t Now() const override;
};
