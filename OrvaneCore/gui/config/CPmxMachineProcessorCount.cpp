#include "CPmxMachineProcessorCount.h"

#include <algorithm>
#include <thread>

int CPmxMachineProcessorCount::GetProcessorCount() const
{
    // The library answers 0 when it cannot tell.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
