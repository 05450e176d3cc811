#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CRecordingWarningPort.h"
#include "CZxWarning.h"

// The one road of the libraries' warnings: to the installed port, counted from its
// installation, or to standard error when no run has installed one.
namespace
{
class CZxWarningTest : public ::testing::Test
{
protected:
    void TearDown() override { CZxWarning::SetPort(nullptr); }
};

TEST_F(CZxWarningTest, WithoutAPortTheWarningIsALineOnStandardError)
{
    CZxWarning::SetPort(nullptr);
    testing::internal::CaptureStderr();
    CZxWarning::Report(u"The view \"v\" is left out: its source \"t\" is not among the selected tables and views.");
    const std::string strErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(strErrors,
              "Warning: The view \"v\" is left out: its source \"t\" is not among the selected tables and views.\n");
    EXPECT_EQ(CZxWarning::GetCount(), 0) << "nothing counts without a run's port";
}

// The port takes the text as it was told, nothing goes to standard error, and each warning is
// counted for that port alone: installing another, or none, starts the count afresh.
TEST_F(CZxWarningTest, APortTakesEachWarningAndItsCountStartsWithIt)
{
    CRecordingWarningPort first;
    EXPECT_EQ(CZxWarning::GetPort(), &first);
    testing::internal::CaptureStderr();
    CZxWarning::Report(u"The key pk of table staff is left out.");
    CZxWarning::Report(u"The column t.c becomes VARCHAR(255).");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(first.GetTexts(), (std::vector<std::string>{"The key pk of table staff is left out.",
                                                          "The column t.c becomes VARCHAR(255)."}));
    EXPECT_EQ(CZxWarning::GetCount(), 2);
    {
        CRecordingWarningPort second;
        EXPECT_EQ(CZxWarning::GetCount(), 0);
        CZxWarning::Report(u"x");
        EXPECT_EQ(CZxWarning::GetCount(), 1);
        EXPECT_EQ(first.GetTexts().size(), 2u);
        EXPECT_EQ(second.GetTexts(), std::vector<std::string>{"x"});
    }
    EXPECT_EQ(CZxWarning::GetPort(), &first);
    EXPECT_EQ(CZxWarning::GetCount(), 0);
    CZxWarning::SetPort(nullptr);
    EXPECT_EQ(CZxWarning::GetPort(), nullptr);
}

// Workers of a run warn at once: none is lost and the count is exact.
TEST_F(CZxWarningTest, WarningsOfManyThreadsAreEachTakenAndCounted)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 500;
    CRecordingWarningPort port;
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n)
        threads.emplace_back([n] {
            for (int i = 0; i < kEach; ++i)
            {
                CString strText;
                strText.Format(u"thread %d warning %d", n, i);
                CZxWarning::Report(strText);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(CZxWarning::GetCount(), kThreads * kEach);
    std::vector<std::string> texts = port.GetTexts();
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kEach));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end()) << "each warning arrives once";
}

TEST_F(CZxWarningTest, TheLineOfAWarningStartsWithItsWord)
{
    EXPECT_EQ(CZxWarning::FormatLine(u"The view \"v\" is left out."), CString(u"Warning: The view \"v\" is left out."));
}
} // namespace
