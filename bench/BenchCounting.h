// The count of a program's heap allocations, so that each figure of rows per second stands
// beside the allocations it cost per row. It replaces the global operator new and delete (which
// cannot be inline): include it in one source file of a program or library, and nowhere else.
// The libraries the program links allocate through the same operators, so their allocations
// count as well; the sized, array and nothrow forms of the standard library end in these.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench
{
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
} // namespace bench

// Out of line, so that the optimiser never sets an inlined free against a new it cannot see.
[[gnu::noinline]] void* operator new(std::size_t nSize)
{
    bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);
    if (void* pBlock = std::malloc(nSize == 0 ? 1 : nSize))
        return pBlock;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* pBlock) noexcept
{
    std::free(pBlock);
}

[[gnu::noinline]] void operator delete(void* pBlock, std::size_t) noexcept
{
    std::free(pBlock);
}
