// The allocation count of a program the benchmark runs rather than links: loaded with
// LD_PRELOAD, its counting operator new comes before the standard library's for the program and
// every library it links, and on the way out it appends the count to the file named by
// ORVANE_BENCH_ALLOCATIONS, one line per process, so that the end-to-end benchmark can set the
// allocations of Orvane_Cons and of the Orvane it starts against the rows they moved.
#include <cstdio>
#include <cstdlib>

#include "BenchCounting.h"

namespace
{
[[gnu::destructor]] void AppendCount()
{
    const char* pszFile = std::getenv("ORVANE_BENCH_ALLOCATIONS");
    if (pszFile == nullptr)
        return;
    if (FILE* pFile = std::fopen(pszFile, "a"))
    {
        std::fprintf(pFile, "%llu\n", bench::AllocationCount().load());
        std::fclose(pFile);
    }
}
} // namespace
