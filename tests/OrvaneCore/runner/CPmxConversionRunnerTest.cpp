#include <gtest/gtest.h>

#include <memory>

#include "CFakeOperationDriver.h"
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
#include "IPmxRunObserver.h"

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
} // namespace
