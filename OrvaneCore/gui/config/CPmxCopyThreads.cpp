/*
 * Turns the stored thread setting into the number of threads a copy uses, settling the cases that
 * force a single thread before the setting is looked at.
 */
#include "CPmxCopyThreads.h"

#include <algorithm>

#include "CZxDatabaseInfo.h"
#include "run/CZxCoreSlotCache.h"

int CPmxCopyThreads::Count(const CZxDatabaseInfo& target, int nThreadsCount, DBTypes nSrcKind, DBTypes nDestKind,
                           int nProcessors)
{
    const BOOL bSingleForSync = target.GetWithTriggers() && target.GetCleanHistoryAfterUse();
    if (!CZxDatabaseInfo::IsThreadingSupported(nSrcKind, nDestKind) || bSingleForSync)
        return 1;
    const int nWanted = nThreadsCount == -1 ? nProcessors : nThreadsCount;
    // A stored 0 becomes 1.
    return std::clamp(nWanted, 1, CZxCoreSlotCache::MAX_SLOTS);
}
