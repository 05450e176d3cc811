#pragma once
#include <ctime>
#include <optional>

#include "CString.h"

// What is known of a task's runs: whether one is running, when the last one started and the
// exit code it ended with. The dispatcher records it; the status and the guard read it. Behind
// an interface so the manager is tested with runs that never happened.
class ISchedulerRunState
{
public:
    virtual ~ISchedulerRunState() = default;

    virtual bool IsRunning(const CString& strId) const = 0;
    virtual std::optional<std::time_t> GetLastStarted(const CString& strId) const = 0;
    // None while no run has ended with one.
    virtual std::optional<int> GetLastExitCode(const CString& /*strId*/) const { return std::nullopt; }
};
