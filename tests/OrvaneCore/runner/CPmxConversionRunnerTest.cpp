#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/CFakeOperationDriver.h"
#include "runner/CPmxRunnerEngineAdapter.h"
#include "CFileSizeLimit.h"
#include "runner/CPmxConversionRunner.h"
#include "runner/CPmxRunLog.h"
#include "settings/CPmxSettings.h"
#include "settings/CSettingsStore.h"
#include "shell/CShellSessionFixture.h"
#include "CShortName.h"
#include "CTestClassFactory.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxWarning.h"
#include "runner/IPmxRunObserver.h"
#include "kinds/ZxCoreOrvane.h"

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
        rSettings.SetDataFolder(HomeFolder());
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

// A run to a script names where the script goes, absolute, in its log as it starts, whether the
// session gives the name relative (to the run's current folder) or absolute; a run to a database
// names no file.
TEST_F(CPmxConversionRunnerTest, ARunToAScriptNamesItsAbsolutePathInTheLog)
{
    const std::string strCurrent = std::filesystem::current_path().string();
    const struct
    {
        const char16_t* pszGiven;
        std::string strLogged;
    } cases[] = {
        {u"out/shop.sql", strCurrent + "/out/shop.sql"},
        {u"./out/../shop.sql", strCurrent + "/shop.sql"},
        {u"/data/out/shop.sql", "/data/out/shop.sql"},
    };
    const std::string strLogFolder = m_folder.Path("logs").string();
    m_pSettings->SetLogFolder(CString(strLogFolder + "/"));
    const std::string strLogPath = strLogFolder + "/" + m_pSettings->GetLogFileName().ToUtf8();
    EXPECT_EQ(0, Run(u"good"));
    EXPECT_EQ(m_folder.ReadBytes(strLogPath).find("The script is written to"), std::string::npos);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszGiven).ToUtf8());
        auto pScript = std::make_unique<CZxMSSQLDumpDatabaseConnectionInfo>();
        pScript->SetOutputFileName(c.pszGiven);
        m_pSettings->SetDestinationConnection(std::move(pScript));
        m_observer.m_lines.clear();
        EXPECT_EQ(0, Run(u"good"));
        const std::string strLine = "The script is written to \"" + c.strLogged + "\".";
        const std::string strLog = m_folder.ReadBytes(strLogPath);
        EXPECT_NE(strLog.find("]: " + strLine + "\n"), std::string::npos) << strLog;
        ASSERT_FALSE(m_observer.m_lines.empty());
        EXPECT_EQ(m_observer.m_lines.front().ToUtf8(), strLine) << "named before the engine's first line";
    }
}

// A start while the run is going is ignored: the driver runs once. (A start after the run has
// ended is a new run, so the run here lasts until it is stopped.)
TEST_F(CPmxConversionRunnerTest, AStartWhileRunningIsIgnored)
{
    auto pDriver = std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"slow"));
    const CFakeOperationDriver& driver = *pDriver;
    CPmxConversionRunner runner(*m_pSettings, std::move(pDriver));
    runner.Start(&m_observer);
    ASSERT_TRUE(runner.IsRunning());
    runner.Start(&m_observer);
    runner.Stop();
    runner.Wait();
    EXPECT_EQ(1, driver.GetStarts());
    EXPECT_EQ(3, runner.GetResult());
    EXPECT_EQ(1, m_observer.m_nEnded);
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

// A session name of 300 characters makes a file name longer than any file system takes: the
// log's name keeps as much of the name's start as fits, whole characters only, and ends in the
// hash of the whole name, as session files do; the run writes its lines into it.
TEST_F(CPmxConversionRunnerTest, ALongSessionNameGetsALogNamedWithinTheFileNameLimit)
{
    const auto repeat = [](const char16_t* pszPiece) {
        CString strName;
        while (strName.GetLength() < 300)
            strName += pszPiece;
        return strName;
    };
    const struct
    {
        const char* pszCase;
        CString strName;
    } cases[] = {
        {"ascii", repeat(u"a")},
        {"two-byte characters", repeat(u"\u00e9")},
        {"three-byte characters", repeat(u"\u4e2d")},
        {"surrogate pairs between ascii", repeat(u"x\U0001F600")},
        {"a slash", repeat(u"s/")},
    };
    int nCase = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        SaveSession(c.strName, u"SRC", u"good");
        m_pSettings->GetSessionNames();    // lists the folder again, with the session just saved
        m_pSettings->LoadSession(c.strName);
        ASSERT_EQ(m_pSettings->GetSessionName(), c.strName);
        const std::string strFolder = m_folder.Path("logs" + std::to_string(++nCase)).string();
        m_pSettings->SetLogFolder(CString(strFolder + "/"));
        m_pSettings->SetLogSavedEachCommit(1);

        EXPECT_EQ(0, Run(u"good"));

        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(strFolder))
            files.push_back(entry.path());
        ASSERT_EQ(files.size(), 1u);
        const std::string strFileName = files[0].filename().string();
        EXPECT_LE(strFileName.size(), 255u) << strFileName;
        // As much of the name as fits: the cut leaves room for a run number ("_100") alone.
        EXPECT_GE(strFileName.size(), 255u - 4 - 3) << strFileName;
        const CString strFitted = CString::FromUtf8(strFileName);
        EXPECT_EQ(strFitted.ToUtf8(), strFileName) << "the cut splits a character";
        const CString strTail = u"~" + CShortName::Hash(c.strName) + u".log";
        EXPECT_EQ(strFitted.Right(strTail.GetLength()), strTail);
        // "<yyyy-mm-dd hh.mm.ss>_" and the start of the name, "/" written "_".
        const CString strStart = strFitted.Mid(20, strFitted.GetLength() - 20 - strTail.GetLength());
        CString strNameStart = c.strName.Left(strStart.GetLength());
        strNameStart.Replace(u'/', u'_');
        EXPECT_EQ(strStart, strNameStart);
        const std::string strLog = m_folder.ReadBytes(files[0]);
        EXPECT_NE(strLog.find("]: Process started.\n"), std::string::npos) << strLog;
        EXPECT_NE(strLog.find("]: Process finished.\n"), std::string::npos) << strLog;
    }
}

// A log that cannot be opened keeps the run from starting: the run fails, and its one line, on
// the window and the console, names the folder or file and the system's cause.
TEST_F(CPmxConversionRunnerTest, ALogThatCannotBeOpenedFailsTheRunNamingTheFileAndTheCause)
{
    m_folder.WriteBytes("blocker", "x");
    const struct
    {
        const char* pszCase;
        CString strFolder;
        CString strStart;
        CString strCause;
    } cases[] = {
        {"a file where a folder of the path should be", m_folder.PathText("blocker") + u"/LOG/",
         u"-- The run does not start: its log folder \"" + m_folder.PathText("blocker") + u"/LOG/\" cannot be created (",
         u"(Not a directory)."},
        // The kernel's own folder takes no file, whoever runs the test; the cause depends on how
        // it is mounted here.
        {"a folder that takes no file", u"/sys/", u"-- The run does not start: its log \"/sys/", u")."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        m_observer.m_lines.clear();
        m_pSettings->SetLogFolder(c.strFolder);
        for (const int bEachRun : {0, 1})
        {
            m_pSettings->SetLogSavedEachCommit(bEachRun);

            EXPECT_EQ(1, Run(u"good"));

            ASSERT_EQ(m_observer.m_lines.size(), 1u) << "the driver never starts";
            const CString& strLine = m_observer.m_lines.back();
            EXPECT_EQ(strLine.Left(c.strStart.GetLength()), c.strStart) << strLine.ToUtf8();
            EXPECT_EQ(strLine.Right(c.strCause.GetLength()), c.strCause) << strLine.ToUtf8();
            EXPECT_TRUE(ModifiedTriggers().IsEmpty());
            m_observer.m_lines.clear();
        }
    }
}

// A log that fills up during the run is told once, on the window and the console; the log ends
// with its last whole line, and the run, which goes on, ends with errors instead of success.
TEST_F(CPmxConversionRunnerTest, ALogThatCannotBeWrittenAnyMoreIsToldOnceAndTheRunEndsWithErrors)
{
    const CString strFolder = HomeFolder() + u"LOG/";
    m_pSettings->SetLogFolder(strFolder);
    m_pSettings->SetLogFileName(u"run.log");
    // "[yyyy-mm-dd hh:mm:ss]: Process started.\n" fits, the next line only in part.
    const std::string strReport = CFileSizeLimit::Run(60, [this] {
        const int nResult = Run(u"good");
        std::string strLines = "result " + std::to_string(nResult) + "\n";
        for (const CString& strLine : m_observer.m_lines)
            strLines += strLine.ToUtf8() + "\n";
        return strLines;
    });

    const std::string strFile = (strFolder + u"run.log").ToUtf8();
    EXPECT_EQ(strReport, "result 2\n"
                         "Process started.\n"
                         "Table <a> & \"b\" </OPERATION> copied\n"
                         "-- The run's log \"" + strFile + "\" cannot be written (File too large): it ends here, and the "
                         "run goes on without it.\n"
                         "Process finished.\n");
    const std::string strLog = m_folder.ReadBytes(strFile);
    EXPECT_EQ(strLog.substr(strLog.find(']')), "]: Process started.\n") << strLog;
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
        CPmxConversionRunner runner(*m_pSettings, std::make_unique<CPmxRunnerEngineAdapter>());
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
