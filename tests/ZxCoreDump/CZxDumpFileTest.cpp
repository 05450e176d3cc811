/*
 * Checks how CZxDumpFile reports and remembers write errors, using real failures of the operating
 * system. Methods return 0 or an errno value, and the first failed write is kept and repeated by
 * later writes and by GetError until the file is opened again. Closing succeeds even after such a
 * failure, so a caller learns of it from the write, Sync or GetError.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "CFileSizeLimit.h"
#include "CTempFolder.h"
#include "CZxDumpFile.h"

namespace
{
// Gives the outcomes the size limit test expects fixed words, so that its report does not depend
// on the platform's number for EFBIG.
std::string Describe(int nError)
{
    if (nError == 0)
        return "ok";
    return nError == EFBIG ? "EFBIG" : std::to_string(nError);
}
} // namespace

// A write that meets the size limit halfway: its bytes are cut off again, so the file ends with
// the last whole write, and nothing lands after the failure, not even a write that would fit.
TEST(CZxDumpFileTest, AWriteThatFailsHalfwayLeavesTheFileAtItsLastWholeWriteAndTakesNothingMore)
{
    CTempFolder folder;
    const CString strPath = folder.PathText("script.sql");
    // With a limit of 1000 bytes the first 600 fit, and the second 600 would end at 1200. The last
    // two bytes would fit after 600, yet they must be refused too. The steps are gathered as text
    // and compared after Run returns.
    const std::string strReport = CFileSizeLimit::Run(1000, [&] {
        CZxDumpFile file;
        std::string strSteps = "open " + Describe(file.Open(strPath, true));
        strSteps += ", first " + Describe(file.Write(std::string(600, 'a')));
        strSteps += ", second " + Describe(file.Write(std::string(600, 'b')));
        strSteps += ", small " + Describe(file.Write("c\n"));
        strSteps += ", sync " + Describe(file.Sync());
        strSteps += ", error " + Describe(file.GetError());
        strSteps += ", close " + Describe(file.Close());
        return strSteps;
    });
    EXPECT_EQ(strReport, "open ok, first ok, second EFBIG, small EFBIG, sync EFBIG, error EFBIG, close ok");
    EXPECT_EQ(folder.ReadBytes("script.sql"), std::string(600, 'a'));
}

TEST(CZxDumpFileTest, AFullDeviceFailsEveryWriteWithItsCause)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    CZxDumpFile file;
    // Opening the device works; only writing to it fails, with ENOSPC.
    ASSERT_EQ(file.Open(u"/dev/full", true), 0);
    EXPECT_EQ(file.Write("SELECT 1;\n"), ENOSPC);
    EXPECT_EQ(file.GetError(), ENOSPC);
    EXPECT_EQ(file.Write("x"), ENOSPC);
    EXPECT_EQ(file.Close(), 0);
}

TEST(CZxDumpFileTest, OpeningAgainStartsWithoutTheEarlierFailure)
{
    CTempFolder folder;
    CZxDumpFile file;
    // The folder does not exist, so the open itself fails and GetError keeps ENOENT until the next
    // Open.
    EXPECT_EQ(file.Open(folder.PathText("missing/script.sql"), true), ENOENT);
    EXPECT_EQ(file.GetError(), ENOENT);
    ASSERT_EQ(file.Open(folder.PathText("script.sql"), true), 0);
    EXPECT_EQ(file.GetError(), 0);
    EXPECT_EQ(file.Write("a\n"), 0);
    EXPECT_EQ(file.Sync(), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(folder.ReadBytes("script.sql"), "a\n");
    // After Close there is no file to write to, which is reported as EBADF.
    EXPECT_EQ(file.Write("b\n"), EBADF);
}
