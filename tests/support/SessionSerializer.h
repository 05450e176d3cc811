#pragma once
#include <memory>

#include "CPmxSessionManager.h"

// The real session store behind the serializer interface, for tests that save and restore
// metadata. Header-only, so that only the test programs that link OrvaneCore include it.
inline std::unique_ptr<CZxSerializer> CreateSessionSerializer()
{
    return std::make_unique<CPmxSessionManager>();
}
