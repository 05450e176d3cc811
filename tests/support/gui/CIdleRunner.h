#pragma once
#include "runner/IPmxRunner.h"

// A runner that never runs: for windows whose tests do not commit.
class CIdleRunner : public IPmxRunner
{
public:
    void Start(IPmxRunObserver*) override {}
    void Stop() override {}
    BOOL IsRunning() const override { return FALSE; }
};
