#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CFakeOperationDriver.h"
#include "CPmxCoreCopyDriver.h"
#include "CPmxConversionRunner.h"
#include "CPmxRunLog.h"
#include "CPmxSettings.h"
#include "CSettingsStore.h"
#include "CShellSessionFixture.h"
#include "CTestClassFactory.h"
#include "CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxWarning.h"
#include "IPmxRunObserver.h"
#include "ZxCoreOrvane.h"

namespace
{
class CRecordingObserver : public IPmxRunObserver
{
public:
    void OnRunLog(const CString& strText) override { m_lines.push_back(strText); }
    void OnRunProgress(int, int nTotal) override { m_nLastTotal = nTotal; }
    void OnRunEnded() override { ++m_nEnded; }

    std::vector<CString> m_lines;
    int m_nLastTotal = -1;
    int m_nEnded = 0;
};

class CPmxConversionRunnerTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        // Made after the fixture has pointed the settings file at its folder.
        m_pSettings = std::make_unique<CPmxSettings>();
        CPmxSettings& rSettings = *m_pSettings;
        rSettings.SetHomeFolder(HomeFolder());
        rSettings.Load();
        for (const bool bSource : {true, false})
        {
            std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(DB_TEST_KIND));
            pInfo->SetConnectionFlag(1);
            if (bSource)
                rSettings.SetSourceConnection(std::move(pInfo));
            else
                rSettings.SetDestinationConnection(std::move(pInfo));
        }
        rSettings.SetTargetStructure(std::unique_ptr<CZxDatabaseInfo>(g_ClassFactory.CreateDatabaseInfo(DB_TEST_KIND)));
    }
    int Run(const char16_t* pszScript)
    {
        CPmxConversionRunner runner(*m_pSettings, std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(pszScript)));
        runner.Start(&m_observer);
        runner.Start(&m_observer);    // ignored while running
        runner.Wait();
        EXPECT_FALSE(runner.IsRunning());
        return runner.GetResult();
    }
    CString ModifiedTriggers() const
    {
        CString strKey;
        strKey.Format(u"%d", static_cast<int>(DB_TEST_KIND));
        CString strValue;
        const CSettingsStore store(CPmxSettings::kMaker, CPmxSettings::kApplication);
        if (store.HasValue(u"ModifiedTriggers", strKey, CSettingsStore::Kind::Dword))
            strValue.Format(u"%d", store.GetProfileInt(u"ModifiedTriggers", strKey, 0));
        return strValue;
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    CRecordingObserver m_observer;
};

TEST_F(CPmxConversionRunnerTest, SuccessRecordsTriggerVersionsAndClearsTheFlags)
{
    EXPECT_EQ(0, Run(u"good"));
    EXPECT_FALSE(ModifiedTriggers().IsEmpty());
    EXPECT_EQ(0, m_pSettings->GetSourceConnection()->GetConnectionFlag());
    EXPECT_EQ(0, m_pSettings->GetDestinationConnection()->GetConnectionFlag());
    EXPECT_EQ(1, m_observer.m_nEnded);
    EXPECT_EQ(100, m_observer.m_nLastTotal);
    ASSERT_FALSE(m_observer.m_lines.empty());
    EXPECT_EQ(CString(u"Process started."), m_observer.m_lines.front()) << "the observer sees the text as it came";
}

TEST_F(CPmxConversionRunnerTest, OtherResultsRecordNothing)
{
    EXPECT_EQ(2, Run(u"errors"));
    EXPECT_EQ(1, Run(u"throws"));
    EXPECT_TRUE(ModifiedTriggers().IsEmpty());
    EXPECT_EQ(1, m_pSettings->GetSourceConnection()->GetConnectionFlag());
    EXPECT_EQ(CString(u"-- driver broke"), m_observer.m_lines.back());
    EXPECT_EQ(2, m_observer.m_nEnded);
}

// A stopped run to a script names the file it left incomplete, last; a stopped run to a live
// database has no file to name.
TEST_F(CPmxConversionRunnerTest, StoppedRunToAScriptNamesTheIncompleteFile)
{
    const auto runStopped = [this] {
        CPmxConversionRunner runner(*m_pSettings, std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"slow")));
        runner.Start(&m_observer);
        runner.Stop();
        runner.Wait();
        EXPECT_EQ(3, runner.GetResult());
        return m_observer.m_lines.back();
    };
    EXPECT_EQ(CString(u"Process aborted by user."), runStopped());

    auto pScript = std::make_unique<CZxMSSQLDumpDatabaseConnectionInfo>();
    pScript->SetOutputFileName(u"/data/out/shop.sql");
    m_pSettings->SetDestinationConnection(std::move(pScript));
    EXPECT_EQ(CString(u"The run was stopped: the script \"/data/out/shop.sql\" is incomplete."), runStopped());
}

// A second run at the same time never truncates the first one's log.
TEST_F(CPmxConversionRunnerTest, ConcurrentRunsKeepSeparateLogs)
{
    CPmxRunLog first;
    CPmxRunLog second;
    first.Open(HomeFolder() + u"deep/LOG/", u"Orvane.log", u"a/b", FALSE);
    first.WriteLine(u"first run");
    second.Open(HomeFolder() + u"deep/LOG/", u"Orvane.log", u"a/b", FALSE);
    second.WriteLine(u"second run");
    ASSERT_TRUE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    EXPECT_EQ(HomeFolder() + u"deep/LOG/Orvane.log", first.GetFileName());
    EXPECT_NE(first.GetFileName(), second.GetFileName());
    EXPECT_NE(-1, second.GetFileName().Find(u"_a_b.log")) << second.GetFileName();
    first.Close();
    second.Close();
    EXPECT_NE(std::string::npos, m_folder.ReadBytes(first.GetFileName().ToUtf8()).find("first run"));
    EXPECT_NE(std::string::npos, m_folder.ReadBytes(second.GetFileName().ToUtf8()).find("second run"));
}

TEST_F(CPmxConversionRunnerTest, UnwritableLogFolderLeavesTheRunWithoutLog)
{
    m_folder.WriteBytes("blocker", "x");
    m_pSettings->SetLogFolder(m_folder.PathText("blocker") + u"/LOG/");
    EXPECT_EQ(0, Run(u"good"));
    EXPECT_FALSE(m_observer.m_lines.empty());
}

// The lines of a run's log without their time stamps.
std::vector<std::string> LogLines(const std::string& strLog)
{
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    for (std::size_t nEnd = strLog.find('\n'); nEnd != std::string::npos; nEnd = strLog.find('\n', nStart))
    {
        const std::string strLine = strLog.substr(nStart, nEnd - nStart);
        const std::size_t nText = strLine.find("]: ");
        lines.push_back(nText == std::string::npos ? strLine : strLine.substr(nText + 3));
        nStart = nEnd + 1;
    }
    return lines;
}

const std::vector<std::string> kDriverWarnings = {
    "Warning: The view \"v1\" is left out: its source \"t9\" is not among the selected tables and views.",
    "Warning: The key pk_staff of table staff is left out.",
    "Warning: The column staff.photo becomes BLOB(2G).",
};

// Warnings told from the run's threads are each a line of the log and of the window, where they
// came, and leave the run's result as it was; after the run they go to standard error again.
TEST_F(CPmxConversionRunnerTest, EachWarningOfARunIsALineOfItsLogAndTheResultStaysZero)
{
    CPmxConversionRunner runner(*m_pSettings, std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"warnings")));
    runner.Start(&m_observer);
    runner.Wait();

    EXPECT_EQ(0, runner.GetResult());
    std::vector<std::string> expected = {"Process started."};
    expected.insert(expected.end(), kDriverWarnings.begin(), kDriverWarnings.end());
    expected.push_back("Process finished.");
    EXPECT_EQ(expected, LogLines(m_folder.ReadBytes(runner.GetLogFileName().ToUtf8())));
    std::vector<std::string> shown;
    for (const CString& strLine : m_observer.m_lines)
        shown.push_back(strLine.ToUtf8());
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(nullptr, CZxWarning::GetPort());
}

// Through the engine: a destination that leaves three things out ends the run with their count
// instead of plain success, result 0; warnings told before the run (a session's structure read)
// are its own too, logged first once the log is open.
TEST_F(CPmxConversionRunnerTest, TheEnginesLastLineCountsTheRunsWarnings)
{
    ASSERT_NE(ZxCoreInit(CString()), 0);
    m_pSettings->SetSourceStructure(std::unique_ptr<CZxDatabaseInfo>(g_ClassFactory.CreateDatabaseInfo(DB_TEST_KIND)));
    m_pSettings->GetDestinationConnection()->SetDatabaseName(u"warns");
    const struct
    {
        const char* pszName;
        bool bBeforeRun;
        const char* pszLast;
    } cases[] = {
        {"told in the run", false, "Process completed with 3 warnings; see the log."},
        {"and one before it", true, "Process completed with 4 warnings; see the log."},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        m_observer.m_lines.clear();
        CPmxConversionRunner runner(*m_pSettings, std::make_unique<CPmxCoreCopyDriver>());
        if (test.bBeforeRun)
        {
            runner.AcceptWarnings();
            CZxWarning::Report(u"The view \"v1\" is left out: its source \"t9\" is not among the selected tables and views.");
        }
        runner.Start(&m_observer);
        runner.Wait();

        EXPECT_EQ(0, runner.GetResult()) << m_folder.ReadBytes(runner.GetLogFileName().ToUtf8());
        const std::string strLog = m_folder.ReadBytes(runner.GetLogFileName().ToUtf8());
        const std::vector<std::string> lines = LogLines(strLog);
        ASSERT_GE(lines.size(), 5u) << strLog;
        // The result line, then the time the run took.
        EXPECT_EQ(test.pszLast, lines[lines.size() - 2]);
        EXPECT_EQ(0u, lines.back().find("Total time elapsed - "));
        EXPECT_EQ(test.bBeforeRun, lines.front() == kDriverWarnings[0]) << lines.front();
        for (const char* pszWarning : {"Warning: The key pk_staff of table staff is left out.",
                                       "Warning: The foreign key fk_store of table staff is left out.",
                                       "Warning: The column staff.photo becomes BLOB(2G)."})
            EXPECT_EQ(1, std::count(lines.begin(), lines.end(), pszWarning)) << pszWarning;
        ASSERT_FALSE(m_observer.m_lines.empty());
        EXPECT_EQ(CString::FromUtf8(test.pszLast), m_observer.m_lines[m_observer.m_lines.size() - 2]);
    }
}
} // namespace
