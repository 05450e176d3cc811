#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "CString.h"
#include "kinds/ZxCoreOrvane.h"

// The three plain functions through which a run reports: operation and total percentages, one
// error text, one log line (which may hold several lines separated by CR LF).
using ProgressCallback = void (*)(int& nOperationPercent, int& nTotalPercent);
using ErrorCallback = void (*)(CString& strError);
using MessageCallback = void (*)(CString& strMessage);

// What a run tells its caller, and the stop request it is told. Progress is kept as two bands
// (total and operation); a step sets its operation band and reports percentages inside it, and
// the total bar follows from the operation value scaled into the total band. All arithmetic is
// 64-bit, so no band or row count can overflow a percentage. Every callback is made outside the
// lock but errors are serialized under the output lock, as callers on several threads expect.
// The stop request is asked for every row by every worker, so it takes no lock: a lock there
// would make the workers queue for it, row after row.
class CZxCoreCopyReport
{
public:
    CZxCoreCopyReport() = default;
    CZxCoreCopyReport(const CZxCoreCopyReport&) = delete;
    CZxCoreCopyReport& operator=(const CZxCoreCopyReport&) = delete;

    // Null callbacks are allowed and call nothing.
    void SetCallbacks(ProgressCallback pProgress, ErrorCallback pError, MessageCallback pMessage);

    void SetProgressTotalRange(int64_t nLow, int64_t nHigh);
    void GetProgressTotalRange(int64_t& nLow, int64_t& nHigh) const;
    void SetProgressOperationRange(int64_t nLow, int64_t nHigh);
    // Operation value = p scaled into the operation band; total = that value scaled into the
    // total band. Calls the progress callback.
    void SetProgressOperation(int64_t nPercent);
    // One step further: the stored, already scaled operation value plus one, scaled again.
    void SetProgressOperation();
    // Both values to the given numbers without scaling, then the callback (start and end of a run).
    void SetProgress(int nOperation, int nTotal);
    int GetOperationProgress() const;
    int GetTotalProgress() const;

    // The error callback, under the output lock.
    void WriteError(const CString& strError);
    // The message callback, under the output lock.
    void WriteMessage(const CString& strMessage);

    // Set by a stop request, and once the run failed.
    BOOL GetStopRequest() const;
    void SetStopRequest(BOOL bStop);
    // Ends the run as a failure, wherever it is (a worker thread included): the first call writes
    // its error, later calls write nothing, and the stop request holds from then on, so that
    // every step ends at its next check. For a destination that can take nothing more.
    void FailRun(const CString& strError);
    BOOL GetRunFailed() const;
    // No stop request and no failure: the state of a run's start.
    void BeginRun();

    // "hh:mm:ss" with the whole hours (days count as 24 hours each): the one form in which the
    // log tells how long a run or a table took.
    static CString FormatElapsed(int64_t nSeconds);
    // "Elapsed hh:mm:ss.", the start of a table's summary line.
    static CString FormatTableElapsed(int64_t nSeconds);

private:
    void Recompute(int64_t nOperation);
    void CallProgress();

    mutable std::recursive_mutex m_outputLock;
    int64_t m_nTotalLow = 0;
    int64_t m_nTotalHigh = 0;
    int64_t m_nOperationLow = 0;
    int64_t m_nOperationHigh = 0;
    int m_nOperation = 0;   // under m_outputLock
    int m_nTotal = 0;       // under m_outputLock
    ProgressCallback m_pProgress = nullptr;
    ErrorCallback m_pError = nullptr;
    MessageCallback m_pMessage = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bFailed{false};
};

// The engine's text of that number with the arguments put in.
template <class... TArgs>
CString FormatCoreString(UINT nId, const TArgs&... args)
{
    CString strText;
    strText.Format(LoadCoreString(nId), args...);
    return strText;
}
