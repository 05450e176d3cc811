#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "run/CZxCoreCopyReport.h"

namespace
{
struct CBandCase
{
    int64_t nTotalLow, nTotalHigh, nOperationLow, nOperationHigh, nPercent;
    int nOperation, nTotal;
};

class CZxCoreCopyReportBandTest : public testing::TestWithParam<CBandCase>
{
};

TEST_P(CZxCoreCopyReportBandTest, ScalesThePercentIntoTheOperationBandThenTheTotalBand)
{
    const CBandCase& c = GetParam();
    CZxCoreCopyReport report;
    report.SetProgressTotalRange(c.nTotalLow, c.nTotalHigh);
    report.SetProgressOperationRange(c.nOperationLow, c.nOperationHigh);
    report.SetProgressOperation(c.nPercent);
    EXPECT_EQ(report.GetOperationProgress(), c.nOperation);
    EXPECT_EQ(report.GetTotalProgress(), c.nTotal);
}

INSTANTIATE_TEST_SUITE_P(Bands, CZxCoreCopyReportBandTest,
                         testing::Values(
                             // The table pass's band, whole operation band: 50 gives 10 + 85*50/100.
                             CBandCase{10, 95, 0, 100, 50, 50, 52},
                             // The structure step's sub-band 70-80 at 50 percent.
                             CBandCase{10, 95, 70, 80, 50, 75, 73},
                             // Database step band, both ends.
                             CBandCase{0, 5, 0, 100, 0, 0, 0}, CBandCase{0, 5, 0, 100, 100, 100, 5},
                             // Truncation toward zero at every division.
                             CBandCase{5, 10, 0, 100, 99, 99, 9},
                             // A zero-wide band (the key pass) holds its point.
                             CBandCase{27, 27, 0, 100, 60, 60, 27},
                             // Row counts far beyond 32 bits: no wrap-around on the way.
                             CBandCase{0, 100, 0, 100, 3'000'000'000LL * 100 / 6'000'000'000LL, 50, 50}));

TEST(CZxCoreCopyReportTest, OneStepScalesTheStoredValuePlusOne)
{
    CZxCoreCopyReport report;
    report.SetProgressTotalRange(20, 80);
    report.SetProgressOperationRange(0, 100);
    report.SetProgressOperation(41);
    report.SetProgressOperation();
    EXPECT_EQ(report.GetOperationProgress(), 42);
    EXPECT_EQ(report.GetTotalProgress(), 45);
}

TEST(CZxCoreCopyReportTest, StopRequestIsKeptUntilCleared)
{
    CZxCoreCopyReport report;
    EXPECT_FALSE(report.GetStopRequest());
    report.SetStopRequest(TRUE);
    EXPECT_TRUE(report.GetStopRequest());
    report.SetStopRequest(FALSE);
    EXPECT_FALSE(report.GetStopRequest());
}

// Workers that fail the run at the same moment: one error is written, the stop holds for every
// one of them, and only a new run clears it.
std::atomic<int> g_nErrors{0};

TEST(CZxCoreCopyReportTest, FailuresAtOnceWriteOneErrorAndStopTheRunUntilTheNextOne)
{
    g_nErrors = 0;
    CZxCoreCopyReport report;
    report.SetCallbacks(nullptr, [](CString&) { ++g_nErrors; }, nullptr);
    std::atomic<bool> bGo{false};
    std::vector<std::thread> workers;
    for (int n = 0; n < 8; ++n)
    {
        workers.emplace_back([&] {
            while (!bGo)
                std::this_thread::yield();
            report.FailRun(u"The destination can take nothing more.");
        });
    }
    bGo = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(g_nErrors, 1);
    EXPECT_TRUE(report.GetRunFailed());
    EXPECT_TRUE(report.GetStopRequest());
    report.SetStopRequest(FALSE);
    EXPECT_TRUE(report.GetStopRequest());
    report.BeginRun();
    EXPECT_FALSE(report.GetRunFailed());
    EXPECT_FALSE(report.GetStopRequest());
}

TEST(CZxCoreCopyReportTest, ElapsedTimeShowsTotalHours)
{
    EXPECT_EQ(CZxCoreCopyReport::FormatElapsed(25 * 3600 + 3 * 60 + 4), CString(u"25:03:04"));
    EXPECT_EQ(CZxCoreCopyReport::FormatElapsed(59), CString(u"00:00:59"));
    EXPECT_EQ(CZxCoreCopyReport::FormatTableElapsed(100 * 3600 + 61), CString(u"Elapsed 100:01:01."));
}
} // namespace
