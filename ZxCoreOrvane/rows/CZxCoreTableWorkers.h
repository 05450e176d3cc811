#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "CString.h"
#include "CZxCoreWorkerPool.h"
#include "DBTypes.h"

class CZxCoreChunkPlan;
class CZxDatabaseInfo;
class CZxTableInfo;
class IZxCoreTableCopier;

// The two worker modes of the table pass: whole tables, each on a worker of its own once the
// tables it references are done, or the chunks of one table on several workers. Both stop
// starting workers on a stop request, wait for the running ones and return the result gathered
// (0, or 2 when a worker failed).
class CZxCoreTableWorkers
{
public:
    using CStopRequest = std::function<bool()>;

    CZxCoreTableWorkers(IZxCoreTableCopier& copier, CStopRequest stopRequest,
                        CZxCoreWorkerPool::CStartFailure onStartFailure);

    // Copies every queued table of the database on up to nThreads workers, in queue order as
    // far as readiness allows. Only references to other queued tables hold a table back (a table
    // that is not copied is never processed); when nothing runs and no queued table is ready
    // (a cycle of keys), the first queued table starts anyway, so the pass always ends.
    OperationResult RunWholeTables(CZxDatabaseInfo& database, const std::vector<CZxTableInfo*>& queue,
                                   int nThreads);
    // Copies the planned chunks of the table, started in the plan's order and delay apart. A
    // plan of one chunk starts one worker for the whole table (row count 0), which reads it in
    // pages rather than as one range.
    OperationResult RunChunks(CZxTableInfo& table, const CZxCoreChunkPlan& plan, const CString& strKeyColumns,
                              std::chrono::milliseconds startDelay);
    // From now on RunChunks starts the chunks in table order and calls onWorkersEnded each time
    // it found workers ended, and once more after the last: for a destination that takes the
    // chunks in table order, the first ones end first and go on while the others run.
    void SetChunksInOrder(std::function<void()> onWorkersEnded);

private:
    // The position in queue of the first table whose referenced tables are done, or -1.
    static int FindReady(const std::vector<CZxTableInfo*>& queue);

    IZxCoreTableCopier& m_copier;
    CStopRequest m_stopRequest;
    CZxCoreWorkerPool::CStartFailure m_onStartFailure;
    bool m_bInOrder = false;
    std::function<void()> m_onWorkersEnded;
};
