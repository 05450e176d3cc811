#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "store/CSchedulerProcessTable.h"
#include "runs/CSchedulerServiceCheck.h"
#include "CTempFolder.h"

namespace
{
// A made-up proc folder: one folder per process with its "stat" line.
class CMadeUpProcesses
{
public:
    void Add(int nPid, const std::string& strName, int nSession = 1, char chState = 'S', int nStart = 100) const
    {
        std::string strStat = std::to_string(nPid) + " (" + strName + ") " + chState + " 1 1 " + std::to_string(nSession);
        // Fields 7 to 21, then the start time (22) and a few more.
        for (int nField = 7; nField <= 21; ++nField)
            strStat += " 0";
        strStat += " " + std::to_string(nStart) + " 0 0\n";
        std::filesystem::create_directories(m_folder.Path(std::to_string(nPid)));
        m_folder.WriteBytes(std::to_string(nPid) + "/stat", strStat);
    }
    CSchedulerProcessTable Table() const { return CSchedulerProcessTable(m_folder.GetText() + u"/"); }

    CTempFolder m_folder;
};

TEST(CSchedulerServiceCheckTest, TheWarningComesOnlyWhenNoCronDaemonIsSeen)
{
    const CString strWarning = u"No cron daemon is running: scheduled tasks will not start.";
    const struct
    {
        const char* pszCase;
        std::vector<std::pair<int, std::string>> processes;
        bool bWarns;
    } cases[] = {
        {"cron", {{1, "init"}, {57, "cron"}}, false},
        {"crond", {{1, "systemd"}, {300, "crond"}}, false},
        {"none", {{1, "init"}, {57, "crontab"}, {58, "my cron job"}}, true},
        {"others hidden", {{4000, "bash"}}, false},
    };
    for (const auto& test : cases)
    {
        CMadeUpProcesses processes;
        for (const auto& [nPid, strName] : test.processes)
            processes.Add(nPid, strName);
        EXPECT_EQ(CSchedulerServiceCheck::GetWarning(processes.Table()), test.bWarns ? strWarning : CString())
            << test.pszCase;
    }
}

TEST(CSchedulerServiceCheckTest, ASessionsMembersAreItsLivingProcessesStartedSinceItsLeader)
{
    CMadeUpProcesses processes;
    processes.Add(500, "Orvane_Cons", 500, 'S', 1000);
    processes.Add(501, "Orvane (x) y", 500, 'S', 1001);    // a name with blanks and parentheses
    processes.Add(502, "sh", 500, 'Z', 1002);              // a zombie is no member
    processes.Add(503, "old", 500, 'S', 999);              // older than the leader: another session's
    processes.Add(504, "other", 77, 'R', 1003);
    const CSchedulerProcessTable table = processes.Table();
    EXPECT_EQ(table.SessionMembers(500, 1000), (std::vector<pid_t>{500, 501}));
    ASSERT_TRUE(table.Find(501).has_value());
    EXPECT_EQ(table.Find(501)->strName, CString(u"Orvane (x) y"));
    EXPECT_EQ(table.Find(501)->nStartTicks, 1001u);
    EXPECT_FALSE(table.Find(505).has_value());
    // A process that ends while its file is read fails the read; it is simply not there.
    std::filesystem::create_directories(processes.m_folder.Path("506/stat"));
    EXPECT_FALSE(table.Find(506).has_value());
    EXPECT_EQ(table.List().size(), 5u);

    // The real table knows this process, its session and the boot.
    const CSchedulerProcessTable real;
    ASSERT_TRUE(real.Find(::getpid()).has_value());
    EXPECT_EQ(real.Find(::getpid())->nSession, ::getsid(0));
    EXPECT_EQ(real.GetBootId().GetLength(), 36);
}
} // namespace
