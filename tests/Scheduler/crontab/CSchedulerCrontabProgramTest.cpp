#include "crontab/CSchedulerCrontabProgram.h"
#include "crontab/CSchedulerCrontabSync.h"

#include "../support/CTestTriggers.h"
#include "../support/CTimeZone.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <csignal>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "CEnvGuard.h"
#include "CTempFolder.h"

namespace
{
using T = CTestTriggers;

// What `crontab -l` prints, read without the class under test.
std::string CrontabOf(const std::string& strUser)
{
    std::string strText;
    if (FILE* pipe = ::popen(("crontab -u " + strUser + " -l 2>/dev/null").c_str(), "r"))
    {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            strText.append(buffer, n);
        ::pclose(pipe);
    }
    return strText;
}

// A user made for one test and removed with its crontab afterwards.
class CThrowawayUser
{
public:
    CThrowawayUser()
        : m_strName("orvanetest" + std::to_string(::getpid()))
    {
        m_bMade = std::system(("useradd -M " + m_strName + " >/dev/null 2>&1").c_str()) == 0;
    }
    CThrowawayUser(const CThrowawayUser&) = delete;
    CThrowawayUser& operator=(const CThrowawayUser&) = delete;
    ~CThrowawayUser()
    {
        if (!m_bMade)
            return;
        std::system(("crontab -u " + m_strName + " -r >/dev/null 2>&1").c_str());
        std::system(("userdel " + m_strName + " >/dev/null 2>&1").c_str());
    }
    bool IsMade() const { return m_bMade; }
    const std::string& GetName() const { return m_strName; }

private:
    std::string m_strName;
    bool m_bMade = false;
};

// Any failure other than "no crontab" is an error, never an empty crontab that a write would
// then put over the real one. The crontab program itself must be there for this to hold.
TEST(CSchedulerCrontabProgramTest, AFailingListIsAnErrorNotAnEmptyCrontab)
{
    CSchedulerCrontabProgram crontab(u"orvane-no-such-user");
    std::string strText = "untouched";
    CString strError;
    EXPECT_FALSE(crontab.Read(strText, strError));
    EXPECT_EQ(strError.Find(u"Cannot read the crontab: "), 0) << strError;
    EXPECT_EQ(strText, "untouched");
}

TEST(CSchedulerCrontabProgramTest, TheBlockInTheRealCrontabOfAThrowawayUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a user and reach its crontab";
    const CTimeZone utc("UTC");
    const CThrowawayUser user;
    ASSERT_TRUE(user.IsMade());
    CSchedulerCrontabProgram crontab{CString(user.GetName())};

    std::string strText = "untouched";
    CString strError;
    ASSERT_TRUE(crontab.Read(strText, strError)) << strError;
    EXPECT_EQ(strText, "");

    const std::string strForeign = "MAILTO=\"\"\n# nightly\n5 4 * * * echo 50\\% >/dev/null\n\n";
    ASSERT_TRUE(crontab.Write(strForeign, strError)) << strError;
    EXPECT_EQ(CrontabOf(user.GetName()), strForeign);

    const std::vector<CSchedulerCronTask> tasks = {
        {u"{0A1B2C3D-0000-4000-8000-000000000001}", 0, true, {T::Weekly({2025, 1, 1}, 22, 30, 1, 0x22)}}};
    CSchedulerCrontabSync sync(crontab, u"/opt/orvane/Orvane_Sched");
    ASSERT_TRUE(sync.Sync(tasks, T::Utc("2025-06-15 12:00"), strError)) << strError;
    EXPECT_EQ(CrontabOf(user.GetName()), strForeign
                                             + "# BEGIN Orvane scheduled tasks\n"
                                               "30 22 * * 1,5 '/opt/orvane/Orvane_Sched' fire {0A1B2C3D-0000-4000-8000-000000000001} 0\n"
                                               "# END Orvane scheduled tasks\n");

    ASSERT_TRUE(sync.Sync({}, T::Utc("2025-06-15 12:00"), strError)) << strError;
    EXPECT_EQ(CrontabOf(user.GetName()), strForeign);

    // crontab refuses what cron could not read, and says why.
    EXPECT_FALSE(crontab.Write("not a crontab line\n", strError));
    EXPECT_EQ(strError.Find(u"Cannot write the crontab: "), 0) << strError;
    EXPECT_EQ(CrontabOf(user.GetName()), strForeign);
}
}

namespace
{
// A `crontab` that never answers (a locked spool, a stuck lookup), first in PATH: reading and
// writing fail with the time-out as the cause, and the hung program is gone afterwards.
TEST(CSchedulerCrontabProgramTest, AHungCrontabIsStoppedAtTheTimeOutAndTheChangeFails)
{
    CTempFolder folder;
    folder.WriteBytes("crontab", "#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/pids\"\nexec sleep 600\n");
    ::chmod(folder.Path("crontab").c_str(), 0700);
    const CEnvGuard path("PATH", folder.GetPath().string() + ":/usr/bin:/bin");
    CSchedulerCrontabProgram crontab(CString(), 200);
    std::string strText = "kept";
    CString strError;
    EXPECT_FALSE(crontab.Read(strText, strError));
    EXPECT_EQ(strError.ToUtf8(), "crontab did not answer within 200 ms and was stopped");
    EXPECT_EQ(strText, "kept");
    strError.Empty();
    EXPECT_FALSE(crontab.Write("* * * * * true\n", strError));
    EXPECT_EQ(strError.ToUtf8(), "crontab did not answer within 200 ms and was stopped");
    // Each hung program was killed and reaped: none of them is left.
    std::istringstream pids(folder.ReadBytes("pids"));
    int nCount = 0;
    for (int nPid; pids >> nPid; ++nCount)
        EXPECT_NE(::kill(nPid, 0), 0) << nPid;
    EXPECT_EQ(nCount, 2);
}
} // namespace
