#pragma once
#include "DBTypes.h"
#include "PlatformTypes.h"

class CZxDatabaseInfo;

// How many threads a run of the target will copy with, as the options dialogs show it: -1 is
// one per processor, and the count is held to what the engine runs. The pair of kinds may allow
// no threads at all (a script has one writer), and trigger-based synchronization that cleans
// its history copies with one thread; then it is 1 whatever is stored.
class CPmxCopyThreads
{
public:
    static int Count(const CZxDatabaseInfo& target, int nThreadsCount, DBTypes nSrcKind, DBTypes nDestKind,
                     int nProcessors);
};
