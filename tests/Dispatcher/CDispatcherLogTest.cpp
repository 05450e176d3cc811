#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CDispatcherLog.h"
#include "CPlatformException.h"
#include "CTempFolder.h"

namespace
{
// A log capped at 100 bytes: it is cut only at the end of a line (or a line's cap further on),
// the older part kept as ".1", and every byte is in one file or the other.
TEST(CDispatcherLogTest, TheLogRotatesAtALinesEndAndKeepsOneOlderFile)
{
    CTempFolder folder;
    const CString strPath = folder.PathText("task.log");
    std::string strWritten;
    {
        CDispatcherLog log(strPath, 100);
        for (int n = 0; n < 30; ++n)
        {
            const std::string strLine = "line " + std::to_string(n) + " of the run's output\n";
            // Each line in two pieces, as a pipe may give it.
            log.Write(strLine.data(), 7);
            log.Write(strLine.data() + 7, strLine.size() - 7);
            strWritten += strLine;
        }
    }
    const std::string strOlder = folder.ReadBytes("task.log.1");
    const std::string strNewer = folder.ReadBytes("task.log");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("task.log.2")));
    EXPECT_LT(strOlder.size(), 100u + 30u);
    EXPECT_LT(strNewer.size(), 100u + 30u);
    EXPECT_EQ('\n', strOlder.back());
    EXPECT_EQ(strWritten.substr(strWritten.size() - strOlder.size() - strNewer.size()), strOlder + strNewer);
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(folder.Path("task.log")).permissions());
}

TEST(CDispatcherLogTest, ALineOfTheDispatcherStartsOnAFreshLine)
{
    CTempFolder folder;
    {
        CDispatcherLog log(folder.PathText("task.log"));
        log.Write("10% 20%", 7);
        log.WriteLine(0, u"Ended with exit code 0 (finished)");
    }
    const std::string strText = folder.ReadBytes("task.log");
    EXPECT_EQ(0u, strText.find("10% 20%\n")) << strText;
    EXPECT_EQ(strText.size() - 34, strText.find("Ended with exit code 0 (finished)\n")) << strText;
}

TEST(CDispatcherLogTest, ALogThatCannotBeOpenedIsNamed)
{
    CTempFolder folder;
    std::filesystem::create_directories(folder.Path("task.log"));
    try
    {
        CDispatcherLog log(folder.PathText("task.log"));
        FAIL() << "a folder opened as a log";
    }
    catch (const CPlatformException& error)
    {
        EXPECT_NE(-1, error.GetErrMessage().Find(u"task.log")) << error.what();
    }
}
} // namespace
