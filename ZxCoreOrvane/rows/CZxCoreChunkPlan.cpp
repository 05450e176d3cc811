/*
 * Works out how a table's rows are divided into chunks and how many workers read them. The
 * constructor does all the planning in a fixed order: split, round to units, fall back to one
 * chunk, then derive the final count and last chunk size. The getters only read that result.
 */
#include "CZxCoreChunkPlan.h"

#include <algorithm>

CZxCoreChunkPlan::CZxCoreChunkPlan(long long nRows, int nThreads, long long nChunkSize, bool bSplittable,
                                   long long nRowUnit)
    : m_nThreads(std::max(nThreads, 1))
{
    // An empty table keeps zero chunks, so the start order and the list of starts are empty.
    if (nRows < 1)
    {
        m_nThreads = 1;
        return;
    }
    PlanSplit(nRows, std::max(nChunkSize, 1LL));
    if (nRowUnit > 1)
        RoundToUnits(nRows, nRowUnit);
    if (!bSplittable || m_nChunkCount < 2)
    {
        m_nThreads = 1;
        m_nChunkCount = 1;
        m_nChunkSize = nRows;
    }
    // Empty trailing chunks (possible only with tiny chunk sizes) are dropped, so the last
    // chunk always holds the rows that remain.
    m_nChunkCount = static_cast<int>(CeilDiv(nRows, m_nChunkSize));
    m_nLastChunkSize = nRows - (m_nChunkCount - 1) * m_nChunkSize;
}

void CZxCoreChunkPlan::PlanSplit(long long nRows, long long nChunkSize)
{
    long long nCount = CeilDiv(nRows, nChunkSize);
    // With 1000000 rows, 4 threads and chunks of 100000, 10 chunks become 12, each of 83334 rows,
    // the last holding 83326.
    if (nCount > m_nThreads)
    {
        // Every worker gets the same number of chunks.
        nCount = CeilDiv(nCount, m_nThreads) * m_nThreads;
        m_nChunkSize = CeilDiv(nRows, nCount);
    }
    else
    {
        m_nChunkSize = CeilDiv(nRows, m_nThreads);
        // With 100000 rows and 4 threads, 25000 per chunk is too few, so 3 workers take up to
        // 33334 each.
        if (m_nChunkSize < MIN_CHUNK_ROWS)
        {
            m_nThreads = static_cast<int>(CeilDiv(nRows, MIN_CHUNK_ROWS));
            m_nChunkSize = CeilDiv(nRows, m_nThreads);
        }
        nCount = CeilDiv(nRows, m_nChunkSize);
    }
    m_nChunkCount = static_cast<int>(nCount);
}

void CZxCoreChunkPlan::RoundToUnits(long long nRows, long long nRowUnit)
{
    m_nChunkSize = CeilDiv(m_nChunkSize, nRowUnit) * nRowUnit;
    m_nChunkCount = static_cast<int>(CeilDiv(nRows, m_nChunkSize));
    // Larger chunks may leave fewer of them than workers, and a surplus worker would have nothing
    // to read.
    m_nThreads = std::min(m_nThreads, m_nChunkCount);
}

long long CZxCoreChunkPlan::GetChunkRows(int nChunk) const
{
    return nChunk == m_nChunkCount - 1 ? m_nLastChunkSize : m_nChunkSize;
}

std::vector<int> CZxCoreChunkPlan::GetStartOrder() const
{
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(m_nChunkCount));
    // Five chunks give 0, 4, 1, 3, 2; the inner test keeps the middle one from being added twice.
    for (int nLow = 0, nHigh = m_nChunkCount - 1; nLow <= nHigh; ++nLow, --nHigh)
    {
        order.push_back(nLow);
        if (nHigh != nLow)
            order.push_back(nHigh);
    }
    return order;
}

std::vector<long> CZxCoreChunkPlan::GetChunkStarts() const
{
    std::vector<long> starts;
    for (int nChunk = 0; nChunk < m_nChunkCount; ++nChunk)
        starts.push_back(static_cast<long>(GetChunkStart(nChunk)));
    return starts;
}
