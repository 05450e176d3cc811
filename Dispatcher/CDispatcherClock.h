#pragma once
#include <ctime>
#include <optional>

#include "CString.h"
#include "manager/ISchedulerClock.h"

// The dispatcher's clock: the system's, or for the tests one that starts at a given moment and
// runs on from there at the system clock's pace, so that a run's window ends in real seconds.
class CDispatcherClock : public ISchedulerClock
{
public:
    explicit CDispatcherClock(std::optional<std::time_t> tStart);
    std::time_t Now() const override;
    // "YYYY-MM-DD HH:MM:SS" in local time, as the log shows moments.
    static CString Format(std::time_t t);

private:
    std::time_t m_tOffset = 0;
};
