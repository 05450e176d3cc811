/*
 * Reads the current time in whole seconds from the C library.
 */
#include "CSchedulerSystemClock.h"

std::time_t CSchedulerSystemClock::Now() const
{
    return std::time(nullptr);
}
