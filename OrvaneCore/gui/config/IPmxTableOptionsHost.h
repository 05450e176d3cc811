#pragma once
#include <memory>

#include "CString.h"
#include "IPmxProcessorCountPort.h"
#include "gui/config/IPmxPreviewRequests.h"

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
    // The row filter editor's preview of the source table of that name, read through the
    // session's source; null where there is no source to read (the editor is not offered).
    virtual std::unique_ptr<IPmxPreviewRequests> MakePreviewRequests(const CString& /*strTable*/) { return nullptr; }
};
