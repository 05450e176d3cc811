#pragma once
#include "PlatformTypes.h"

class IPmxRunObserver;

// The conversion runner as the window sees it: a run started with an observer, a stop asked,
// and whether one is going. The window never waits for a run.
class IPmxRunner
{
public:
    virtual ~IPmxRunner() = default;
    // Starts a run unless one is going; the observer (not owned) outlives the run.
    virtual void Start(IPmxRunObserver* pObserver) = 0;
    // Asks the running operation to stop and returns at once.
    virtual void Stop() = 0;
    virtual BOOL IsRunning() const = 0;
};
