/*
 * Checks how CSchedulerCrontabSync puts the scheduler's lines into a user's crontab as one marked
 * block and leaves the rest of the text alone. The fixture holds a crontab kept in a temporary
 * file, which can be told to refuse reads or writes and counts its writes. Tests set its text,
 * call Sync with a task list and compare the whole text afterwards, so a stray byte outside the
 * block fails too. The last test runs a generated command through a real shell to prove its
 * quoting.
 */
#include "crontab/CSchedulerCrontabSync.h"

#include "CTempFolder.h"
#include "../support/CFileCrontab.h"
#include "../support/CTestTriggers.h"
#include "../support/CTimeZone.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace
{
using T = CTestTriggers;

// Both markers include their newline, so BEGIN, the lines and END can simply be joined into the
// exact expected block.
const std::string BEGIN = "# BEGIN Orvane scheduled tasks\n";
const std::string END = "# END Orvane scheduled tasks\n";
const char16_t* const DISPATCHER = u"/opt/orvane/Orvane_Sched";
const char* const ID = "{0A1B2C3D-0000-4000-8000-000000000001}";

CSchedulerCronTask Task(std::vector<CSchedulerTrigger> triggers)
{
    return {CString(ID), 0, true, std::move(triggers)};
}

// The lines as cron's documentation reads them, written out by hand.
std::string Line(const std::string& strFields, int nIndex)
{
    // nIndex is the trigger's position within its task, which ends the command and tells the
    // dispatcher which trigger fired.
    return strFields + " '/opt/orvane/Orvane_Sched' fire " + ID + ' ' + std::to_string(nIndex) + '\n';
}

class CSchedulerCrontabSyncTest : public testing::Test
{
protected:
    // Makes a new CSchedulerCrontabSync per call, so only the crontab's text carries over from one
    // call to the next. The error is emptied first so that a message seen afterwards belongs to
    // this call.
    bool Sync(const std::vector<CSchedulerCronTask>& tasks)
    {
        m_strError.Empty();
        return CSchedulerCrontabSync(m_crontab, DISPATCHER).Sync(tasks, m_tNow, m_strError);
    }

    CTimeZone m_zone{"UTC"};
    CTempFolder m_folder;
    // Must stay below m_folder: members are initialised in the order of declaration, and this path
    // comes from that folder.
    CFileCrontab m_crontab{m_folder.Path("crontab")};
    std::time_t m_tNow = T::Utc("2025-06-15 12:00");
    CString m_strError;
    const std::vector<CSchedulerCronTask> m_daily = {Task({T::Daily({2025, 1, 1}, 6, 0, 1)})};
    // The logon trigger in the middle gets no cron line, yet it keeps its index, so the weekly
    // line carries 2 and not 1. The mask 0x22 has bits 1 and 5 set, Monday and Friday, which
    // become "1,5".
    const std::vector<CSchedulerCronTask> m_dailyAndWeekly = {
        Task({T::Daily({2025, 1, 1}, 6, 0, 1), T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON), T::Weekly({2025, 1, 1}, 22, 30, 1, 0x22)})};
};

TEST_F(CSchedulerCrontabSyncTest, AFirstCrontabHoldsTheBlockAlone)
{
    ASSERT_TRUE(Sync(m_dailyAndWeekly)) << m_strError;
    EXPECT_EQ(m_crontab.Text(), BEGIN + Line("0 6 * * *", 0) + Line("30 22 * * 1,5", 2) + END);
}

TEST_F(CSchedulerCrontabSyncTest, NothingToWriteLeavesAUserWithoutACrontab)
{
    ASSERT_TRUE(Sync({}));
    ASSERT_TRUE(Sync({Task({T::Disabled(T::Daily({2025, 1, 1}, 6, 0, 1))})}));
    EXPECT_FALSE(m_crontab.Exists());
    // With no lines and no block to remove, the crontab must not even be written, or the user
    // would end up with an empty one.
    EXPECT_EQ(m_crontab.GetWriteCount(), 0);
}

TEST_F(CSchedulerCrontabSyncTest, TheBlockIsReplacedIdempotently)
{
    ASSERT_TRUE(Sync(m_daily));
    ASSERT_TRUE(Sync(m_daily));
    // The second call finds the text already as wanted and skips the write, so the count stays at
    // 1.
    EXPECT_EQ(m_crontab.GetWriteCount(), 1);
    ASSERT_TRUE(Sync(m_dailyAndWeekly));
    ASSERT_TRUE(Sync(m_dailyAndWeekly));
    EXPECT_EQ(m_crontab.GetWriteCount(), 2);
    EXPECT_EQ(m_crontab.Text(), BEGIN + Line("0 6 * * *", 0) + Line("30 22 * * 1,5", 2) + END);
}

// Other programs' lines, comments, variables, blank lines, CRLF, "%" and a line calling our
// dispatcher outside the block are the user's: they stay byte for byte around the block.
TEST_F(CSchedulerCrontabSyncTest, ForeignBytesStayAroundTheBlock)
{
    const std::string strBefore = "# m h dom mon dow command\r\nMAILTO=\"admin@example.com\"\nSHELL=/bin/sh\n\n"
                                  "5 4 * * * date +\\%F >> /tmp/x; echo 50%\r\n"
                                  "*/5 * * * * '/old/Orvane_Sched' fire {X} 0\n\t\n";
    // A marker has to fill its whole line: words after it or blanks before it make the line the
    // user's, and neither of these may be taken for a second block.
    const std::string strAfter = "# BEGIN Orvane scheduled tasks (not ours: words follow)\n  # END Orvane scheduled tasks\n"
                                 "0 0 1 1 * echo last line without newline";
    m_crontab.SetText(strBefore + BEGIN + "old line\n" + END + strAfter);

    ASSERT_TRUE(Sync(m_dailyAndWeekly)) << m_strError;
    EXPECT_EQ(m_crontab.Text(), strBefore + BEGIN + Line("0 6 * * *", 0) + Line("30 22 * * 1,5", 2) + END + strAfter);

    ASSERT_TRUE(Sync({})) << m_strError;
    // An empty task list takes the block out together with its markers, and the text before and
    // after it closes up.
    EXPECT_EQ(m_crontab.Text(), strBefore + strAfter);

    // A block added again goes at the end, after the newline the last line needs.
    ASSERT_TRUE(Sync(m_daily)) << m_strError;
    EXPECT_EQ(m_crontab.Text(), strBefore + strAfter + "\n" + BEGIN + Line("0 6 * * *", 0) + END);
}

TEST_F(CSchedulerCrontabSyncTest, MarkersWithCrlfLineEndsAreStillOurs)
{
    // The old block ends its lines with CRLF and the new one with LF, while lines A and B outside
    // keep their CRLF.
    m_crontab.SetText("A\r\n# BEGIN Orvane scheduled tasks\r\nold\r\n# END Orvane scheduled tasks\r\nB\r\n");
    ASSERT_TRUE(Sync(m_daily)) << m_strError;
    EXPECT_EQ(m_crontab.Text(), "A\r\n" + BEGIN + Line("0 6 * * *", 0) + END + "B\r\n");
}

TEST_F(CSchedulerCrontabSyncTest, BrokenMarkersLeaveTheCrontabUntouched)
{
    // In turn: the end before the beginning, a beginning without an end, an end without a
    // beginning, two complete blocks, and two beginnings before one end.
    const char* texts[] = {
        "# END Orvane scheduled tasks\nx\n# BEGIN Orvane scheduled tasks\n",
        "a\n# BEGIN Orvane scheduled tasks\nb\n",
        "a\n# END Orvane scheduled tasks\n",
        "# BEGIN Orvane scheduled tasks\n# END Orvane scheduled tasks\n# BEGIN Orvane scheduled tasks\n# END Orvane scheduled tasks\n",
        "# BEGIN Orvane scheduled tasks\n# BEGIN Orvane scheduled tasks\n# END Orvane scheduled tasks\n",
    };
    for (const char* pszText : texts)
    {
        SCOPED_TRACE(pszText);
        m_crontab.SetText(pszText);
        EXPECT_FALSE(Sync(m_daily));
        EXPECT_NE(m_strError.Find(u"do not mark one block"), -1) << m_strError;
        // Removing the block is refused as well, since nothing tells which lines lie inside it.
        EXPECT_FALSE(Sync({}));
        EXPECT_EQ(m_crontab.Text(), pszText);
    }
    EXPECT_EQ(m_crontab.GetWriteCount(), 0);
}

TEST_F(CSchedulerCrontabSyncTest, AFailingReadOrWriteIsReportedWithItsCause)
{
    m_crontab.SetText("keep\n");
    m_crontab.FailReadsAfter(0);
    EXPECT_FALSE(Sync(m_daily));
    EXPECT_EQ(m_strError, u"Cannot read the crontab: test refusal");
    EXPECT_EQ(m_crontab.GetWriteCount(), 0);

    // Reads must work again here, or the read error would come first and the write would not be
    // reached.
    m_crontab.FailReadsAfter(-1);
    m_crontab.FailWritesAfter(0);
    EXPECT_FALSE(Sync(m_daily));
    EXPECT_EQ(m_strError, u"Cannot write the crontab: test refusal");
    EXPECT_EQ(m_crontab.Text(), "keep\n");
}

TEST_F(CSchedulerCrontabSyncTest, ADispatcherPathWithALineBreakWritesNothing)
{
    m_crontab.SetText("keep\n");
    // A line break in the path would cut the command into two crontab lines, so the call fails
    // before the text is touched.
    EXPECT_FALSE(CSchedulerCrontabSync(m_crontab, u"/opt/a\nb/Orvane_Sched").Sync(m_daily, m_tNow, m_strError));
    EXPECT_NE(m_strError.Find(u"line break"), -1);
    EXPECT_EQ(m_crontab.Text(), "keep\n");
}

// The command as cron hands it to the shell: "\%" becomes "%", and the shell must see the
// dispatcher's path as one word, whatever it holds.
TEST_F(CSchedulerCrontabSyncTest, TheShellGetsTheDispatcherPathAsOneWord)
{
    // The folder's name holds a quote, a percent sign, both forms of command substitution and a
    // semicolon, each of which would break or extend an unquoted command.
    const std::string strFolder = m_folder.Path("it's 100% $(touch pwned) `id` ; x").string();
    std::filesystem::create_directory(strFolder);
    const std::string strDispatcher = strFolder + "/Orvane_Sched";
    std::ofstream(strDispatcher) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$ORVANE_TEST_ARGS\"\n";
    ::chmod(strDispatcher.c_str(), 0700);

    ASSERT_TRUE(CSchedulerCrontabSync(m_crontab, CString(strDispatcher)).Sync(m_daily, m_tNow, m_strError)) << m_strError;
    std::string strLine = m_crontab.Text().substr(BEGIN.size());
    strLine = strLine.substr(0, strLine.find('\n'));
    // The five time fields contain no quote, so the first one marks the start of the command.
    std::string strCommand = strLine.substr(strLine.find('\''));
    ASSERT_NE(strCommand.find("\\%"), std::string::npos);
    // Erasing one character removes the backslash and leaves the percent sign at n; the ++n then
    // steps past it to look for the next pair.
    for (std::size_t n = 0; (n = strCommand.find("\\%", n)) != std::string::npos; ++n)
        strCommand.erase(n, 1);
    ASSERT_EQ(strCommand.find("\\%"), std::string::npos);

    const std::string strArgs = m_folder.Path("args").string();
    // The command travels as $0 and so needs no further quoting on its way to the inner shell. The
    // cd makes a wrongly executed "touch pwned" land in the test's folder, where the last check
    // looks for it.
    const std::string strShell = "cd '" + m_folder.GetPath().string() + "' && ORVANE_TEST_ARGS='" + strArgs + "' /bin/sh -c \"$0\"";
    const pid_t nPid = ::fork();
    // The child must leave through exec or _exit; returning would run the rest of the test program
    // twice.
    if (nPid == 0)
    {
        ::execl("/bin/sh", "sh", "-c", strShell.c_str(), strCommand.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int nStatus = 0;
    ::waitpid(nPid, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    std::ifstream args(strArgs);
    const std::string strRead((std::istreambuf_iterator<char>(args)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strRead, strDispatcher + "\nfire\n" + ID + "\n0\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("pwned")));
}
}
