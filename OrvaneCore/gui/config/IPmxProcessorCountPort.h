#pragma once

// How many processors the machine has, asked where a stored thread count of -1 (one thread per
// processor) is shown; a port, so that a dialog is tested for any machine.
class IPmxProcessorCountPort
{
public:
    virtual ~IPmxProcessorCountPort() = default;

    // At least 1.
    virtual int GetProcessorCount() const = 0;
};
