#pragma once
#include <memory>

#include "CPmxSessionManager.h"
#include "CPmxSessionManagerException.h"

// The real session store behind the serializer interface, for tests that save and restore
// metadata. Header-only, so that only the test programs that link the session store
// (OrvaneSessionStore) include it.
inline std::unique_ptr<CZxSerializer> CreateSessionSerializer()
{
    return std::make_unique<CPmxSessionManager>();
}

// The number of the session store's error the call throws (e.g. 3603, a missing section); 0
// when it throws none. Any other exception passes on and fails the test.
template <typename TCall>
int SessionErrorOf(TCall call)
{
    try
    {
        call();
    }
    catch (const CPmxSessionManagerException& error)
    {
        return error.GetErrNumber();
    }
    return 0;
}
