// What every benchmark program shares: a count of the program's heap allocations, so that each
// figure of rows per second stands beside the allocations it cost per row, and the one result
// line per goal that "make bench" gathers into its closing table (scripts/bench-table).
// The count replaces the global operator new and delete (which cannot be inline): include this
// header in the program's one source file that has main, and nowhere else. The libraries the
// program links allocate through the same operators, so their allocations count as well; the
// sized, array and nothrow forms of the standard library end in these two.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench
{
// Progress lines reach a pipe (make bench keeps a log of them) as they are printed.
inline const bool g_bLineBuffered = std::setvbuf(stdout, nullptr, _IOLBF, 0) == 0;

inline std::atomic<unsigned long long>& AllocationCount()
{
    static std::atomic<unsigned long long> count{0};
    return count;
}

// The allocations made since it was built, per row of a measured run.
class CAllocationCounter
{
public:
    CAllocationCounter() : m_nStart(AllocationCount().load(std::memory_order_relaxed)) {}

    double PerRow(long nRows) const
    {
        const unsigned long long nMade = AllocationCount().load(std::memory_order_relaxed) - m_nStart;
        return nRows > 0 ? static_cast<double>(nMade) / static_cast<double>(nRows) : 0.0;
    }

private:
    unsigned long long m_nStart;
};

// One line of the closing table, tab-separated: what was measured, its figure, the peer it is
// set against and its figure, their ratio, the goal for the ratio (">= 1.0", "<= 1.25"), and
// the allocations per row (a negative count: not measured in this process).
inline void PrintResult(const char* pszWhat, double dFigure, const char* pszUnit, const char* pszPeer,
                        double dPeerFigure, const char* pszGoal, double dAllocationsPerRow)
{
    // Small figures (MiB, speed-ups) keep a decimal; rows per second need none.
    const auto digits = [](double dValue) { return dValue < 100 ? 1 : 0; };
    const double dRatio = dPeerFigure > 0 ? dFigure / dPeerFigure : 0.0;
    std::printf("RESULT\t%s\t%.*f %s\t%s: %.*f %s\t%.2f\t%s\t", pszWhat, digits(dFigure), dFigure, pszUnit, pszPeer,
                digits(dPeerFigure), dPeerFigure, pszUnit, dRatio, pszGoal);
    if (dAllocationsPerRow < 0)
        std::printf("-\n");
    else
        std::printf("%.2f\n", dAllocationsPerRow);
    std::fflush(stdout);
}
} // namespace bench

void* operator new(std::size_t nSize)
{
    bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);
    if (void* pBlock = std::malloc(nSize == 0 ? 1 : nSize))
        return pBlock;
    throw std::bad_alloc();
}

void operator delete(void* pBlock) noexcept
{
    std::free(pBlock);
}

void operator delete(void* pBlock, std::size_t) noexcept
{
    std::free(pBlock);
}
