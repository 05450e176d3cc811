#pragma once
#include "IPmxProcessorCountPort.h"

// What the table options dialogs ask of the step beyond a refresh: the run's thread setting and
// the largest chunk of the working target, whether the destination is a script, and the
// machine's processor count, the port the database options dialog asks too.
class IPmxTableOptionsHost : public IPmxProcessorCountPort
{
public:
    virtual ~IPmxTableOptionsHost() = default;

    virtual int GetThreadsCount() const = 0;
    virtual int GetChunkSizeMax() const = 0;
    virtual void SetChunkSizeMax(int nChunkSizeMax) = 0;
    virtual BOOL IsScriptDestination() const = 0;
};
