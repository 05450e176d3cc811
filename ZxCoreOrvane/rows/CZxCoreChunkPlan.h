#pragma once
#include <vector>

// How the rows of one table are split between the workers of a pass: how many workers run,
// how many chunks there are, how many rows each holds, and in which order they start.
// Chunk c holds the rows from c · chunk size on; every chunk but the last is full, and the
// chunks together hold every row exactly once.
class CZxCoreChunkPlan
{
public:
    // Below this many rows per chunk a table is not worth the workers it would keep busy.
    static constexpr long long MIN_CHUNK_ROWS = 40000;

    // Plans nRows rows for nThreads workers and chunks of nChunkSize rows as asked by the
    // table. bSplittable says whether the source can read ranges over a stable key order; a
    // table that cannot is one chunk for one worker. Every chunk but the last holds a whole
    // number of nRowUnit rows: a script's chunks then start where one writer of the whole table
    // starts a statement of several rows.
    CZxCoreChunkPlan(long long nRows, int nThreads, long long nChunkSize, bool bSplittable, long long nRowUnit = 1);

    int GetThreads() const { return m_nThreads; }
    int GetChunkCount() const { return m_nChunkCount; }
    long long GetChunkSize() const { return m_nChunkSize; }
    long long GetLastChunkSize() const { return m_nLastChunkSize; }
    long long GetChunkStart(int nChunk) const { return nChunk * m_nChunkSize; }
    long long GetChunkRows(int nChunk) const;
    // 0, last, 1, last − 1, …: the ends of the table first, so that the big middle chunks do not
    // all start at once.
    std::vector<int> GetStartOrder() const;
    // The first row of each chunk, in table order.
    std::vector<long> GetChunkStarts() const;

private:
    static long long CeilDiv(long long nValue, long long nDivisor) { return (nValue + nDivisor - 1) / nDivisor; }
    void PlanSplit(long long nRows, long long nChunkSize);
    // Rounds the chunk size up to whole units, fewer chunks (and workers) where that leaves fewer.
    void RoundToUnits(long long nRows, long long nRowUnit);

    int m_nThreads;
    int m_nChunkCount = 0;
    long long m_nChunkSize = 0;
    long long m_nLastChunkSize = 0;
};
