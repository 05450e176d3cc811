#include <gtest/gtest.h>

#include <vector>

#include "rows/CZxCoreChunkPlan.h"

namespace
{
struct CPlanCase
{
    long long nRows;
    int nThreads;
    long long nChunkSize;
    bool bSplittable;
    int nExpectedThreads;
    int nExpectedChunks;
    long long nExpectedChunkSize;
    long long nExpectedLast;
};

class CZxCoreChunkPlanTest : public testing::TestWithParam<CPlanCase>
{
};

TEST_P(CZxCoreChunkPlanTest, PlansThreadsChunksAndSizes)
{
    const CPlanCase& c = GetParam();
    const CZxCoreChunkPlan plan(c.nRows, c.nThreads, c.nChunkSize, c.bSplittable);

    EXPECT_EQ(plan.GetThreads(), c.nExpectedThreads);
    EXPECT_EQ(plan.GetChunkCount(), c.nExpectedChunks);
    EXPECT_EQ(plan.GetChunkSize(), c.nExpectedChunkSize);
    EXPECT_EQ(plan.GetLastChunkSize(), c.nExpectedLast);

    // The chunks cover every row exactly once, none of them empty.
    long long nCovered = 0;
    for (int nChunk = 0; nChunk < plan.GetChunkCount(); ++nChunk)
    {
        EXPECT_EQ(plan.GetChunkStart(nChunk), nCovered);
        EXPECT_GT(plan.GetChunkRows(nChunk), 0);
        nCovered += plan.GetChunkRows(nChunk);
    }
    EXPECT_EQ(nCovered, c.nRows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CZxCoreChunkPlanTest,
    testing::Values(
        // rows, threads, asked chunk size, splittable -> threads, chunks, chunk size, last chunk
        CPlanCase{0, 4, 200000, true, 1, 0, 0, 0},
        CPlanCase{1, 4, 200000, true, 1, 1, 1, 1},
        // Below the 40 000-row floor one worker takes the table.
        CPlanCase{30000, 8, 200000, true, 1, 1, 30000, 30000},
        CPlanCase{100000, 4, 200000, true, 3, 3, 33334, 33332},
        CPlanCase{80000, 2, 200000, true, 2, 2, 40000, 40000},
        CPlanCase{1000001, 4, 200000, true, 4, 8, 125001, 124994},
        // More chunks than workers: raised to a multiple of the workers.
        CPlanCase{1000000, 4, 200000, true, 4, 8, 125000, 125000},
        CPlanCase{100000, 16, 1000, true, 16, 112, 893, 877},
        // Small chunk sizes split below the floor when there are more chunks than workers.
        CPlanCase{100000, 2, 30000, true, 2, 4, 25000, 25000},
        CPlanCase{100000, 3, 7, true, 3, 14286, 7, 5},
        // Tiny chunks would leave empty chunks at the end: they are dropped.
        CPlanCase{10, 8, 1, true, 8, 10, 1, 1},
        // No stable key order: one chunk for one worker, whatever the size.
        CPlanCase{1000001, 4, 200000, false, 1, 1, 1000001, 1000001},
        CPlanCase{100000, 16, 1000, false, 1, 1, 100000, 100000}));

// Chunks of whole units of rows (a script's statements of several rows): the size rounded up,
// fewer chunks and workers where that leaves fewer; the last chunk takes what remains.
struct CUnitCase
{
    long long nRows;
    int nThreads;
    long long nChunkSize;
    bool bSplittable;
    long long nUnit;
    int nExpectedThreads;
    int nExpectedChunks;
    long long nExpectedChunkSize;
    long long nExpectedLast;
};

class CZxCoreChunkPlanUnitTest : public testing::TestWithParam<CUnitCase>
{
};

TEST_P(CZxCoreChunkPlanUnitTest, EveryChunkButTheLastHoldsWholeUnits)
{
    const CUnitCase& c = GetParam();
    const CZxCoreChunkPlan plan(c.nRows, c.nThreads, c.nChunkSize, c.bSplittable, c.nUnit);

    EXPECT_EQ(plan.GetThreads(), c.nExpectedThreads);
    EXPECT_EQ(plan.GetChunkCount(), c.nExpectedChunks);
    EXPECT_EQ(plan.GetChunkSize(), c.nExpectedChunkSize);
    EXPECT_EQ(plan.GetLastChunkSize(), c.nExpectedLast);
    std::vector<long> starts;
    for (int nChunk = 0; nChunk < c.nExpectedChunks; ++nChunk)
        starts.push_back(static_cast<long>(nChunk * c.nExpectedChunkSize));
    EXPECT_EQ(plan.GetChunkStarts(), starts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CZxCoreChunkPlanUnitTest,
    testing::Values(
        // rows, threads, asked size, splittable, unit -> threads, chunks, chunk size, last chunk
        CUnitCase{1000000, 8, 200000, true, 100, 8, 8, 125000, 125000},
        CUnitCase{10007, 4, 1000, true, 100, 4, 12, 900, 107},
        CUnitCase{250, 16, 10, true, 100, 3, 3, 100, 50},
        CUnitCase{120000, 4, 200000, true, 100000, 2, 2, 100000, 20000},
        CUnitCase{1000, 4, 10, false, 100, 1, 1, 1000, 1000}));

TEST(CZxCoreChunkPlanOrderTest, StartsFromBothEndsAlternately)
{
    EXPECT_EQ(CZxCoreChunkPlan(1000001, 4, 200000, true).GetStartOrder(),
              (std::vector<int>{0, 7, 1, 6, 2, 5, 3, 4}));
    EXPECT_EQ(CZxCoreChunkPlan(100000, 4, 200000, true).GetStartOrder(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(CZxCoreChunkPlan(5, 1, 200000, true).GetStartOrder(), (std::vector<int>{0}));
    EXPECT_TRUE(CZxCoreChunkPlan(0, 4, 200000, true).GetStartOrder().empty());
}
} // namespace
