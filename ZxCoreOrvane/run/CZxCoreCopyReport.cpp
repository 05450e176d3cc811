/*
 * Keeps the progress, the callbacks and the stop state that all threads of a run share. A
 * percentage is scaled into the operation band, that result into the total band, and both go to
 * the progress callback. Progress values, bands and callback pointers are guarded by one recursive
 * lock, while the stop and failure flags are atomics read without it. Set the bands before
 * reporting progress, and call BeginRun before a new run, since a failure otherwise keeps the stop
 * request on.
 */
#include "CZxCoreCopyReport.h"

namespace
{
// Percentages are whole numbers well inside int; anything a corrupt band could make is clamped
// rather than wrapped.
int ToPercent(int64_t nValue)
{
    constexpr int64_t nLimit = 1'000'000;
    return static_cast<int>(nValue < -nLimit ? -nLimit : (nValue > nLimit ? nLimit : nValue));
}
} // namespace

void CZxCoreCopyReport::SetCallbacks(ProgressCallback pProgress, ErrorCallback pError, MessageCallback pMessage)
{
    std::lock_guard lock(m_outputLock);
    m_pProgress = pProgress;
    m_pError = pError;
    m_pMessage = pMessage;
}

void CZxCoreCopyReport::SetProgressTotalRange(int64_t nLow, int64_t nHigh)
{
    std::lock_guard lock(m_outputLock);
    m_nTotalLow = nLow;
    m_nTotalHigh = nHigh;
}

void CZxCoreCopyReport::GetProgressTotalRange(int64_t& nLow, int64_t& nHigh) const
{
    std::lock_guard lock(m_outputLock);
    nLow = m_nTotalLow;
    nHigh = m_nTotalHigh;
}

void CZxCoreCopyReport::SetProgressOperationRange(int64_t nLow, int64_t nHigh)
{
    std::lock_guard lock(m_outputLock);
    m_nOperationLow = nLow;
    m_nOperationHigh = nHigh;
}

// The caller must hold m_outputLock. The total is taken from the clamped operation value, not from
// the raw one, and integer division drops fractions. With a total band of 20 to 70, an operation
// value of 40 gives 50 * 40 / 100 + 20 = 40.
void CZxCoreCopyReport::Recompute(int64_t nOperation)
{
    m_nOperation = ToPercent(nOperation);
    m_nTotal = ToPercent((m_nTotalHigh - m_nTotalLow) * m_nOperation / 100 + m_nTotalLow);
}

void CZxCoreCopyReport::SetProgressOperation(int64_t nPercent)
{
    {
        std::lock_guard lock(m_outputLock);
        // In an operation band of 20 to 60, 50 percent becomes 50 * 40 / 100 + 20 = 40.
        Recompute(nPercent * (m_nOperationHigh - m_nOperationLow) / 100 + m_nOperationLow);
    }
    // Called after the block has released the lock, so that a slow progress display does not hold
    // up other workers.
    CallProgress();
}

void CZxCoreCopyReport::SetProgressOperation()
{
    {
        std::lock_guard lock(m_outputLock);
        // Widened before the addition and the product, so neither is done in int. In a band of 0
        // to 100 a stored 40 becomes 41.
        Recompute((int64_t{m_nOperation} + 1) * (m_nOperationHigh - m_nOperationLow) / 100 + m_nOperationLow);
    }
    CallProgress();
}

void CZxCoreCopyReport::SetProgress(int nOperation, int nTotal)
{
    {
        std::lock_guard lock(m_outputLock);
        m_nOperation = nOperation;
        m_nTotal = nTotal;
    }
    CallProgress();
}

int CZxCoreCopyReport::GetOperationProgress() const
{
    std::lock_guard lock(m_outputLock);
    return m_nOperation;
}

int CZxCoreCopyReport::GetTotalProgress() const
{
    std::lock_guard lock(m_outputLock);
    return m_nTotal;
}

void CZxCoreCopyReport::CallProgress()
{
    ProgressCallback pProgress = nullptr;
    int nOperation = 0;
    int nTotal = 0;
    {
        std::lock_guard lock(m_outputLock);
        pProgress = m_pProgress;
        nOperation = m_nOperation;
        nTotal = m_nTotal;
    }
    // Copies: another worker may move the shared values while the caller reads them.
    if (pProgress != nullptr)
        pProgress(nOperation, nTotal);
}

void CZxCoreCopyReport::WriteError(const CString& strError)
{
    std::lock_guard lock(m_outputLock);
    // The callback takes a reference it may write to, so it gets a copy. The lock stays held
    // during the call, and being recursive it lets the callback ask this report for its progress
    // on the same thread.
    CString strText = strError;
    if (m_pError != nullptr)
        m_pError(strText);
}

void CZxCoreCopyReport::WriteMessage(const CString& strMessage)
{
    // Whole-table workers log at once; the caller's log takes one line at a time.
    std::lock_guard lock(m_outputLock);
    CString strText = strMessage;
    if (m_pMessage != nullptr)
        m_pMessage(strText);
}

BOOL CZxCoreCopyReport::GetStopRequest() const
{
    return m_bStop || m_bFailed ? TRUE : FALSE;
}

void CZxCoreCopyReport::FailRun(const CString& strError)
{
    // Only the call that sets the failure writes its error.
    if (m_bFailed.exchange(true))
        return;
    WriteError(strError);
}

BOOL CZxCoreCopyReport::GetRunFailed() const
{
    return m_bFailed ? TRUE : FALSE;
}

void CZxCoreCopyReport::BeginRun()
{
    m_bStop = false;
    m_bFailed = false;
}

void CZxCoreCopyReport::SetStopRequest(BOOL bStop)
{
    // Clearing the request leaves m_bFailed alone, so a failed run still asks its workers to stop.
    m_bStop = bStop != FALSE;
}

CString CZxCoreCopyReport::FormatElapsed(int64_t nSeconds)
{
    CString strTime;
    // The hours are not reduced to days: 3725 seconds give 01:02:05 and 90000 give 25:00:00.
    strTime.Format(u"%.2I64d:%.2I64d:%.2I64d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    return strTime;
}

CString CZxCoreCopyReport::FormatTableElapsed(int64_t nSeconds)
{
    return CString(u"Elapsed ") + FormatElapsed(nSeconds) + u".";
}
