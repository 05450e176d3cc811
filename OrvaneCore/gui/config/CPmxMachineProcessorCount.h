#pragma once
#include "IPmxProcessorCountPort.h"

// The processors of the machine the program runs on.
class CPmxMachineProcessorCount : public IPmxProcessorCountPort
{
public:
    int GetProcessorCount() const override;
};
