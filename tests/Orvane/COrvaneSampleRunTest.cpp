#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CH2Runner.h"
#include "CPmxSessionManager.h"
#include "settings/CPmxSettings.h"
#include "settings/CSettingsStore.h"
#include "process/CProcess.h"
#include "CSampleReadBack.h"
#include "CShortName.h"
#include "CTempFolder.h"

namespace
{
// The demo of "make run" on the sample database, run the way a user runs a saved session: the
// demo's session writer, then Orvane_Cons starting the real program, which reads the sample
// through the SQL Server backend over the SQLite ODBC driver and writes a SQL Server script and
// a DB2 script. Each script is loaded (the DB2 one in Derby, the SQL Server one in H2) and
// its tables are read back beside the sample's.
class COrvaneSampleRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
        m_bHadConfig = pszConfig != nullptr;
        m_strSavedConfig = m_bHadConfig ? pszConfig : "";
        // The programs started below inherit it: the user's own settings stay untouched.
        ::setenv("XDG_CONFIG_HOME", m_folder.Path("config").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_bHadConfig)
            ::setenv("XDG_CONFIG_HOME", m_strSavedConfig.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // Runs the command line with its output kept; returns the exit code.
    int Run(const std::string& strCommand, std::string& rstrOutput) const
    {
        CProcess process;
        process.Start(u"/bin/sh", {u"-c", CString("exec " + strCommand + " > '" + m_folder.Path("out").string() + "' 2>&1")},
                      CString());
        EXPECT_TRUE(process.Wait(180000)) << strCommand << " did not end";
        if (process.IsRunning())
            process.Kill();
        rstrOutput = m_folder.ReadBytes("out");
        return process.GetExitCode();
    }
    void RunDemo(const char* pszSession)
    {
        std::string strOutput;
        EXPECT_EQ(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:" + std::string(pszSession) + "'", strOutput), 0)
            << strOutput;
        EXPECT_NE(strOutput.find("Process completed successfully."), std::string::npos) << strOutput;
    }

    // The demo's settings and sessions, written into the test's folder, reading the sample from
    // the file given, on one worker unless strThreads gives the writer's switch for more.
    void WriteSessions(const std::string& strSample = ORVANE_SAMPLE_DB_FILE, const std::string& strThreads = "") const
    {
        std::string strOutput;
        ASSERT_EQ(Run("'" ORVANE_DEMO_SESSION_PATH "' " + strThreads + " '" ORVANE_PROGRAM_DIR "' '" + strSample +
                          "' '" + m_folder.GetPath().string() + "'",
                      strOutput),
                  0)
            << strOutput;
    }
    CTempFolder m_folder;

private:
    bool m_bHadConfig = false;
    std::string m_strSavedConfig;
};

} // namespace

// The demo's writer started in another folder with relative paths keeps them absolute, so the
// console, started elsewhere, finds the program and the session finds the sample and its script.
TEST_F(COrvaneSampleRunTest, DemoWrittenWithRelativePathsRunsFromAnotherFolder)
{
    const std::filesystem::path work = m_folder.Path("work");
    std::filesystem::create_directories(work);
    const std::string strProgram = std::filesystem::relative(ORVANE_PROGRAM_DIR, work).string();
    const std::string strSample = std::filesystem::relative(ORVANE_SAMPLE_DB_FILE, work).string();
    std::string strOutput;
    ASSERT_EQ(Run("env -C '" + work.string() + "' '" ORVANE_DEMO_SESSION_PATH "' '" + strProgram + "' '" + strSample
                      + "' demo",
                  strOutput),
              0)
        << strOutput;
    RunDemo("Demo to SQL Server script");
    EXPECT_TRUE(std::filesystem::exists(work / "demo" / "shop_mssql.sql"));
}

TEST_F(COrvaneSampleRunTest, Db2ScriptLoadsInDerbyWithEveryRowAndValue)
{
    CDerbyRunner derby;
    ORVANE_REQUIRE_TOOL(derby.GetMissing());
    WriteSessions();
    RunDemo("Demo to DB2 script");

    const std::vector<std::string> tables = CSampleReadBack::SampleTables();
    ASSERT_EQ(tables.size(), 4u) << "the sample's tables";
    const std::string strScript = m_folder.ReadBytes("shop_db2.sql");
    const CSampleReadBack::CLoaded loaded = CSampleReadBack::LoadDb2Script(
        derby, strScript, "SHOP", tables, {},
        {"SELECT \"order_id\", CAST(\"lines_total\" AS DECIMAL(12,2)) FROM \"SHOP\".\"order_totals\" ORDER BY 1"});
    ASSERT_EQ(loaded.strErrors, "") << strScript;
    EXPECT_EQ(loaded.nLeftOut, 0);
    EXPECT_EQ(loaded.tables, tables);
    CSampleReadBack::ExpectSampleRows(loaded, tables);
    // The sample's view, read from SQLite and written in DB2's dialect, gives SQLite's rows.
    ASSERT_EQ(loaded.further.size(), 1u);
    EXPECT_EQ(loaded.further[0],
              CSampleReadBack::SampleRows("SELECT order_id, printf('%.2f', lines_total) FROM order_totals ORDER BY 1"));
}

TEST_F(COrvaneSampleRunTest, SqlServerScriptLoadsInH2WithEveryRowAndValue)
{
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    WriteSessions();
    RunDemo("Demo to SQL Server script");

    const std::vector<std::string> tables = CSampleReadBack::SampleTables();
    ASSERT_EQ(tables.size(), 4u) << "the sample's tables";
    const std::string strScript = m_folder.ReadBytes("shop_mssql.sql");
    const CSampleReadBack::CLoaded loaded = CSampleReadBack::LoadSqlServerScript(
        h2, strScript, tables, {},
        {"SELECT [order_id], [customer], CAST([lines_total] AS DECIMAL(12,2)) FROM [order_totals] ORDER BY 1"});
    ASSERT_EQ(loaded.strErrors, "") << strScript;
    EXPECT_EQ(loaded.tables, tables);
    CSampleReadBack::ExpectSampleRows(loaded, tables);
    // The sample's view, read from SQLite and written in SQL Server's dialect, gives SQLite's rows.
    ASSERT_EQ(loaded.further.size(), 1u);
    EXPECT_EQ(loaded.further[0], CSampleReadBack::SampleRows(
                                     "SELECT order_id, customer, printf('%.2f', lines_total) FROM order_totals ORDER BY 1"));
}

// A session whose source file has become something that is no database: the driver opens it and
// lists no tables, but answers no query. The run fails at once (result 1), naming the file and the
// driver's error, before any table is looked for; no script claims to be complete.
TEST_F(COrvaneSampleRunTest, ASourceThatIsNoDatabaseFailsNamingTheFileAndTheDriversError)
{
    const std::string strSource = m_folder.Path("source.sqlite").string();
    std::filesystem::copy_file(ORVANE_SAMPLE_DB_FILE, strSource);
    WriteSessions(strSource);
    std::mt19937 random(20261213);
    std::string strRandom(65536, '\0');
    for (char& c : strRandom)
        c = static_cast<char>(random());
    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", strRandom},
        {"a text file", "customers, orders, products\nThis file holds no database.\n"},
    };
    for (const auto& [pszCase, strContent] : cases)
    {
        m_folder.WriteBytes("source.sqlite", strContent);
        std::filesystem::remove(m_folder.Path("shop_db2.sql"));
        std::string strOutput;
        EXPECT_EQ(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:Demo to DB2 script'", strOutput), 1)
            << pszCase << "\n" << strOutput;
        EXPECT_NE(strOutput.find("The database file \"" + strSource + "\" answers no query: "), std::string::npos)
            << pszCase << "\n" << strOutput;
        EXPECT_NE(strOutput.find("file is not a database"), std::string::npos) << pszCase << "\n" << strOutput;
        EXPECT_NE(strOutput.find("(SQLSTATE HY000)"), std::string::npos) << pszCase << "\n" << strOutput;
        EXPECT_EQ(strOutput.find("is selected, but the source database has no such table"), std::string::npos)
            << pszCase << "\n" << strOutput;
        EXPECT_EQ(strOutput.find("Process completed successfully."), std::string::npos) << pszCase << "\n" << strOutput;
        if (std::filesystem::exists(m_folder.Path("shop_db2.sql")))
        {
            const std::string strScript = m_folder.ReadBytes("shop_db2.sql");
            EXPECT_EQ(strScript.find("-- Script complete."), std::string::npos) << pszCase << "\n" << strScript;
            EXPECT_EQ(strScript.find("INSERT INTO"), std::string::npos) << pszCase;
        }
        EXPECT_EQ(m_folder.ReadBytes("source.sqlite"), strContent) << pszCase;
    }
}

// A view the program cannot convert, added to a copy of the sample, is left out: the console
// shows its warning as it comes, the run's log holds it, the last line counts it instead of
// claiming plain success, and the run still ends 0 with its script complete.
TEST_F(COrvaneSampleRunTest, AViewLeftOutIsToldOnTheConsoleAndInTheLogAndCounted)
{
    const std::string strSource = m_folder.Path("ranked.sqlite").string();
    std::filesystem::copy_file(ORVANE_SAMPLE_DB_FILE, strSource);
    std::string strOutput;
    ASSERT_EQ(Run("sqlite3 '" + strSource + "' \"CREATE VIEW ranked AS SELECT name, ROW_NUMBER() OVER (ORDER BY name) "
                  "AS r FROM customers\"",
                  strOutput),
              0)
        << strOutput;
    WriteSessions(strSource);
    const std::string strWarning =
        "Warning: The view \"ranked\" is left out: it holds a window function (OVER), which cannot be converted.";

    EXPECT_EQ(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:Demo to DB2 script'", strOutput), 0) << strOutput;
    // Told while the session's structure is read, before the run's steps (a progress figure may
    // follow it on its line).
    EXPECT_LT(strOutput.find("\n" + strWarning), strOutput.find("\nProcess started.")) << strOutput;
    EXPECT_NE(strOutput.find("\nProcess completed with 1 warning; see the log.\n"), std::string::npos) << strOutput;
    EXPECT_EQ(strOutput.find("Process completed successfully."), std::string::npos) << strOutput;
    std::string strLog;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("log")))
        strLog += m_folder.ReadBytes(entry.path().string());
    EXPECT_NE(strLog.find("]: " + strWarning + "\n"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("]: Process completed with 1 warning; see the log.\n"), std::string::npos) << strLog;
    const std::string strScript = m_folder.ReadBytes("shop_db2.sql");
    EXPECT_NE(strScript.find("\n-- Script complete. Rows written: "), std::string::npos) << strScript;
    EXPECT_EQ(strScript.find("ranked"), std::string::npos) << "the view left out is not in the script";
}

TEST_F(COrvaneSampleRunTest, ASessionWhoseSourceFileIsMissingFailsNamingItAndCreatesNothing)
{
    // The sessions are written from a copy of the sample, which then goes away with its folder.
    const std::filesystem::path missing = m_folder.Path("gone/shop.sqlite");
    std::filesystem::create_directory(m_folder.Path("gone"));
    std::filesystem::copy_file(ORVANE_SAMPLE_DB_FILE, missing);
    WriteSessions(missing.string());
    std::filesystem::remove_all(m_folder.Path("gone"));
    std::string strOutput;
    EXPECT_NE(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:Demo to SQL Server script'", strOutput), 0);
    EXPECT_NE(strOutput.find("The database file \"" + missing.string() + "\" does not exist."), std::string::npos)
        << strOutput;
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("gone")));
}

// The settings name a driver for the SQL Server sessions that is not installed: the run fails
// with the one message that names it, lists the installed ones and says where to choose
// another, on the console and in the run's log alike.
TEST_F(COrvaneSampleRunTest, ADriverThatIsNotInstalledIsToldOnTheConsoleAndInTheLog)
{
    WriteSessions();
    CSettingsStore(CPmxSettings::kMaker, CPmxSettings::kApplication)
        .WriteProfileString(u"ODBC", u"MSSQLDriver", u"ODBC Driver 99 for SQL Server");
    std::string strOutput;
    EXPECT_EQ(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:Demo to DB2 script'", strOutput), 1) << strOutput;
    const std::string strMessage = "Could not connect to database \"" + std::string(ORVANE_SAMPLE_DB_FILE) +
                                   "\": the ODBC driver \"ODBC Driver 99 for SQL Server\" is not installed.\n"
                                   "Installed ODBC drivers: ";
    const std::string strWhere = "\nChoose another in the Settings dialog, group \"ODBC drivers\", or, for the "
                                 "console, in the settings key ODBC/MSSQLDriver.\n[unixODBC][Driver Manager]";
    const std::size_t nFirst = strOutput.find(strMessage);
    ASSERT_NE(nFirst, std::string::npos) << strOutput;
    EXPECT_EQ(strOutput.find(strMessage, nFirst + 1), std::string::npos) << "told twice:\n" << strOutput;
    EXPECT_NE(strOutput.find(strWhere), std::string::npos) << strOutput;
    EXPECT_NE(strOutput.find("\"SQLite3\""), std::string::npos) << strOutput;
    std::string strLog;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("log")))
        strLog += m_folder.ReadBytes(entry.path().string());
    EXPECT_NE(strLog.find(strMessage), std::string::npos) << strLog;
    EXPECT_NE(strLog.find(strWhere), std::string::npos) << strLog;
}

namespace
{
constexpr char kSqlServerSession[] = "Demo to SQL Server script";
constexpr char kDb2Session[] = "Demo to DB2 script";

// The script's last line without its line feed; a script that does not end with one says so.
std::string LastLine(const std::string& strScript)
{
    if (strScript.empty() || strScript.back() != '\n')
        return "(no line feed at the end) " + strScript.substr(strScript.size() - std::min<std::size_t>(200, strScript.size()));
    const std::string strLines = strScript.substr(0, strScript.size() - 1);
    const std::size_t nFeed = strLines.rfind('\n');
    return nFeed == std::string::npos ? strLines : strLines.substr(nFeed + 1);
}

// The lines of a run's log that report an error: "[<time>]: -- <error>".
std::vector<std::string> ErrorLines(const std::string& strLog)
{
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    while (nStart < strLog.size())
    {
        std::size_t nEnd = strLog.find('\n', nStart);
        nEnd = nEnd == std::string::npos ? strLog.size() : nEnd;
        const std::string strLine = strLog.substr(nStart, nEnd - nStart);
        if (strLine.find("]: -- ") != std::string::npos)
            lines.push_back(strLine);
        nStart = nEnd + 1;
    }
    return lines;
}

// The sample with 300 000 more customers, so that a run is still writing their rows when the
// test stops it, and their script outgrows a small disk.
class COrvaneScriptEndTest : public COrvaneSampleRunTest
{
protected:
    void SetUp() override
    {
        COrvaneSampleRunTest::SetUp();
        const std::string strSource = m_folder.Path("big.sqlite").string();
        std::filesystem::copy_file(ORVANE_SAMPLE_DB_FILE, strSource);
        std::string strOutput;
        ASSERT_EQ(Run("sqlite3 '" + strSource + "' \"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 300000) INSERT INTO customers (name, email, city, vip, credit_limit, born, "
                      "created_at, note) SELECT 'Customer ' || i, 'c' || i || '@example.com', 'Town', 0, 100.5, "
                      "'1980-01-02', '2020-01-02 03:04:05', NULL FROM n\"",
                      strOutput),
                  0)
            << strOutput;
        WriteSessions(strSource);
    }

    // Orvane_Cons running the session, its output going to the file "out".
    void StartConsole(CProcess& process, const char* pszSession) const
    {
        process.Start(u"/bin/sh",
                      {u"-c", CString("exec '" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:" + std::string(pszSession) +
                                      "' > '" + m_folder.Path("out").string() + "' 2>&1")},
                      CString());
    }
    // Waits until the script holds rows of the big table: the run is then copying it.
    bool WaitForRows(const char* pszScript) const
    {
        for (int i = 0; i < 6000; ++i)
        {
            std::error_code error;
            const std::uintmax_t nSize = std::filesystem::file_size(m_folder.Path(pszScript), error);
            if (!error && nSize > 256 * 1024)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    int Finish(CProcess& process, std::string& rstrOutput) const
    {
        EXPECT_TRUE(process.Wait(180000)) << "the console did not end";
        if (process.IsRunning())
            process.Kill();
        rstrOutput = m_folder.ReadBytes("out");
        return process.GetExitCode();
    }
    // A run whose script could not be written any more: result 1, one error in the log, naming
    // the script and the cause; the script, over 1 MB, ends with its last whole statement and no
    // last line; every count the run told is the script's rows, the big table's halfway.
    void ExpectScriptEndedByItsFile(const CH2Runner& h2, int nExitCode, const std::string& strConsole,
                                    const std::string& strScript, const std::string& strError) const
    {
        EXPECT_EQ(nExitCode, 1) << strConsole;
        const std::string strLog = ReadLog();
        const std::vector<std::string> errors = ErrorLines(strLog);
        ASSERT_EQ(errors.size(), 1u) << strConsole;
        EXPECT_NE(errors[0].find(strError), std::string::npos) << errors[0];
        EXPECT_NE(strConsole.find(strError), std::string::npos) << strConsole;
        EXPECT_GT(strScript.size(), 1024u * 1024u);
        EXPECT_EQ(strScript.find("-- Script"), std::string::npos) << LastLine(strScript);
        const std::map<std::string, long> counts = ExpectCountsAreTheScriptsRows(h2, strScript, strLog, strConsole);
        ASSERT_TRUE(counts.contains("customers")) << strLog;
        EXPECT_GT(counts.at("customers"), 1000) << strLog;
        EXPECT_LT(counts.at("customers"), 300000) << strLog;
    }
    // The run's one log.
    std::string ReadLog() const
    {
        std::vector<std::filesystem::path> logs;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("log")))
            logs.push_back(entry.path());
        EXPECT_EQ(logs.size(), 1u);
        return logs.empty() ? std::string() : m_folder.ReadBytes(logs[0]);
    }
    // A SQL Server script that a failed write ended: H2 loads it whole, and each table the log
    // counted (" Inserted: n." after "Copying data for table 'x'.") holds that many rows, which
    // the console showed too. Returns the counts by table.
    std::map<std::string, long> ExpectCountsAreTheScriptsRows(const CH2Runner& h2, const std::string& strScript,
                                                              const std::string& strLog, const std::string& strConsole) const
    {
        std::map<std::string, long> counts;
        const std::string strStart = "]: Copying data for table '";
        const std::string strCount = "]:  Inserted: ";
        for (std::size_t nAt = strLog.find(strStart); nAt != std::string::npos; nAt = strLog.find(strStart, nAt + 1))
        {
            const std::size_t nName = nAt + strStart.size();
            const std::string strTable = strLog.substr(nName, strLog.find('\'', nName) - nName);
            const std::size_t nCount = strLog.find(strCount, nName);
            if (nCount == std::string::npos)
                continue;
            counts[strTable] = std::stol(strLog.substr(nCount + strCount.size()));
        }
        std::vector<std::string> queries;
        for (const auto& [strTable, nCount] : counts)
            queries.push_back("SELECT COUNT(*) FROM [" + strTable + "]");
        const CH2Runner::CResult result = h2.Run(CSampleReadBack::InH2Form(strScript), queries);
        EXPECT_EQ(result.strErrors, "") << LastLine(strScript);
        if (result.queries.size() != counts.size())
        {
            ADD_FAILURE() << "H2 answered " << result.queries.size() << " of " << counts.size() << " counts";
            return counts;
        }
        std::size_t nQuery = 0;
        for (const auto& [strTable, nCount] : counts)
        {
            EXPECT_EQ(std::stol(result.queries[nQuery++].at(1).at(0)), nCount) << strTable << "\n" << strLog;
            EXPECT_NE(strConsole.find(" Inserted: " + std::to_string(nCount) + "."), std::string::npos)
                << strTable << "\n" << strConsole;
        }
        return counts;
    }
};

} // namespace

// Every script the demo writes ends with the completion line and its rows.
TEST_F(COrvaneSampleRunTest, FinishedScriptsEndWithTheCompletionLine)
{
    WriteSessions();
    for (const char* pszSession : {kSqlServerSession, kDb2Session})
        RunDemo(pszSession);
    for (const char* pszScript : {"shop_mssql.sql", "shop_db2.sql"})
    {
        const std::string strLastLine = LastLine(m_folder.ReadBytes(pszScript));
        EXPECT_EQ(strLastLine.rfind("-- Script complete. Rows written: ", 0), 0u) << pszScript << ": " << strLastLine;
        EXPECT_NE(strLastLine, "-- Script complete. Rows written: 0.") << pszScript;
    }
}

// A disk that fills up: the run ends at once with one error that names the file and the cause,
// the script ends with its last whole statement, which H2 still loads, and the rows the run
// counted are the rows the script holds.
TEST_F(COrvaneScriptEndTest, FullDiskEndsTheRunWithOneErrorAndNoTornStatement)
{
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    const std::string strDisk = m_folder.Path("disk").string();
    const std::string strScript = m_folder.Path("shop_mssql.sql").string();
    std::filesystem::create_directory(strDisk);
    std::filesystem::create_symlink(strDisk + "/shop_mssql.sql", strScript);
    std::string strOutput;
    const int nExitCode =
        Run("unshare -m sh -c \"mount -t tmpfs -o size=2m orvane-full '" + strDisk + "' || exit 200; '" ORVANE_PROGRAM_DIR
            "Orvane_Cons' '/Session:" + kSqlServerSession + "' > '" + m_folder.Path("run").string() +
            "' 2>&1; nResult=\\$?; cp '" + strDisk + "/shop_mssql.sql' '" + m_folder.Path("full.sql").string() +
            "'; exit \\$nResult\"",
            strOutput);
    if (nExitCode == 200 || strOutput.find("unshare") != std::string::npos)
        GTEST_SKIP() << "a 2 MB file system cannot be mounted here: " << strOutput;
    ExpectScriptEndedByItsFile(h2, nExitCode, m_folder.ReadBytes("run"), m_folder.ReadBytes("full.sql"),
                               "Error: The disk is full (" + strScript + ": No space left on device)");
}

// The script outgrows the file size limit, which any user may set: the same end, and the error
// names the limit, which no freed disk space mends, not a full disk.
TEST_F(COrvaneScriptEndTest, FileSizeLimitEndsTheRunNamingTheLimitAndCountsTheScriptsRows)
{
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    const std::string strScript = m_folder.Path("shop_mssql.sql").string();
    std::string strOutput;
    // 4096 blocks of 512 bytes: 2 MB, as the small disk above.
    const int nExitCode = Run("sh -c \"ulimit -f 4096 && exec '" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:" +
                                  std::string(kSqlServerSession) + "'\"",
                              strOutput);
    ExpectScriptEndedByItsFile(h2, nExitCode, strOutput, m_folder.ReadBytes("shop_mssql.sql"),
                               "Error: The file has reached the file size limit (" + strScript + ": File too large)");
}

// Ctrl+C while the big table is copied: the result is 3, the last message names the script and
// the script's last line says the run was stopped, with the rows written.
TEST_F(COrvaneScriptEndTest, StoppedRunEndsTheScriptWithTheIncompleteLineAndNamesTheFile)
{
    CProcess process;
    StartConsole(process, kDb2Session);
    ASSERT_TRUE(WaitForRows("shop_db2.sql")) << m_folder.ReadBytes("out");
    ::kill(process.GetProcessId(), SIGINT);
    std::string strOutput;
    EXPECT_EQ(Finish(process, strOutput), 3) << strOutput;
    const std::string strScript = m_folder.Path("shop_db2.sql").string();
    EXPECT_NE(strOutput.find("The run was stopped: the script \"" + strScript + "\" is incomplete"), std::string::npos)
        << strOutput;
    const std::string strLastLine = LastLine(m_folder.ReadBytes("shop_db2.sql"));
    const std::string strStart = "-- Script incomplete: the run was stopped. Rows written: ";
    ASSERT_EQ(strLastLine.rfind(strStart, 0), 0u) << strLastLine;
    EXPECT_GT(std::stol(strLastLine.substr(strStart.size())), 0) << strLastLine;
}

// A killed program writes nothing more: the script has no completion line, which is how the
// README says to tell an incomplete script.
TEST_F(COrvaneScriptEndTest, KilledRunLeavesNoCompletionLine)
{
    CProcess process;
    StartConsole(process, kSqlServerSession);
    ASSERT_TRUE(WaitForRows("shop_mssql.sql")) << m_folder.ReadBytes("out");
    const std::string strConsole = std::to_string(process.GetProcessId());
    std::ifstream children("/proc/" + strConsole + "/task/" + strConsole + "/children");
    pid_t nProgram = 0;
    ASSERT_TRUE(children >> nProgram) << "the console's child cannot be found";
    ::kill(nProgram, SIGKILL);
    std::string strOutput;
    EXPECT_EQ(Finish(process, strOutput), 255) << strOutput;
    EXPECT_NE(strOutput.find("The converter was ended by signal 9."), std::string::npos) << strOutput;
    const std::string strScript = m_folder.ReadBytes("shop_mssql.sql");
    EXPECT_EQ(strScript.find("-- Script complete"), std::string::npos) << LastLine(strScript);
    EXPECT_EQ(strScript.find("-- Script incomplete"), std::string::npos) << LastLine(strScript);
}

// The sample with 160 000 more customers read by 4 workers, each chunk of the customers on a
// SQLite connection of its own while the other tables go on others: SQLite runs without a lock
// per connection, so no connection may be used by two threads at once. The script is byte for
// byte the one a single worker writes, every row in it once and in order.
TEST_F(COrvaneSampleRunTest, WorkersOnSqliteConnectionsOfTheirOwnWriteTheScriptOfOneWorker)
{
    const std::string strSource = m_folder.Path("big.sqlite").string();
    std::filesystem::copy_file(ORVANE_SAMPLE_DB_FILE, strSource);
    std::string strOutput;
    ASSERT_EQ(Run("sqlite3 '" + strSource + "' \"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                  "WHERE i < 160000) INSERT INTO customers (name, email, city, vip, credit_limit, born, created_at, "
                  "note) SELECT 'Customer ' || i, 'c' || i || '@example.com', 'Town ' || (i % 97), i % 2, i / 8.0, "
                  "'1980-01-02', datetime(1577836800 + i * 37, 'unixepoch'), CASE WHEN i % 5 = 0 THEN NULL ELSE "
                  "'Zoë Łódź 東京 ' || i END FROM n\"",
                  strOutput),
              0)
        << strOutput;
    WriteSessions(strSource);
    RunDemo(kDb2Session);
    const std::string strOneWorker = m_folder.ReadBytes("shop_db2.sql");
    ASSERT_NE(strOneWorker.find("-- Script complete. Rows written: "), std::string::npos) << LastLine(strOneWorker);
    std::filesystem::remove(m_folder.Path("shop_db2.sql"));

    WriteSessions(strSource, "--threads=4");
    RunDemo(kDb2Session);
    const std::string strWorkers = m_folder.ReadBytes("shop_db2.sql");
    EXPECT_EQ(strWorkers.size(), strOneWorker.size());
    EXPECT_TRUE(strWorkers == strOneWorker) << LastLine(strWorkers);
}

// A source whose store and staff are keyed to each other in a cycle, each beside an unnamed key
// to an address, read through the SQLite ODBC driver: both scripts make every table, then its
// rows, then every key, and nothing is left out; each loads whole in its product's stand-in.
TEST_F(COrvaneSampleRunTest, AStoreAndItsStaffKeyedInACycleArriveWholeWithEveryKey)
{
    CDerbyRunner derby;
    ORVANE_REQUIRE_TOOL(derby.GetMissing());
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    const std::string strSource = m_folder.Path("staff.sqlite").string();
    std::string strOutput;
    ASSERT_EQ(Run("sqlite3 -bail '" + strSource + "' \"" +
                      "CREATE TABLE address (address_id INTEGER PRIMARY KEY, line VARCHAR(20) NOT NULL);"
                      "CREATE TABLE store (store_id INTEGER PRIMARY KEY, manager_staff_id INTEGER NOT NULL "
                      "REFERENCES staff (staff_id), address_id INTEGER NOT NULL REFERENCES address (address_id));"
                      "CREATE TABLE staff (staff_id INTEGER PRIMARY KEY, address_id INTEGER NOT NULL REFERENCES "
                      "address (address_id), store_id INTEGER NOT NULL REFERENCES store (store_id));"
                      "INSERT INTO address VALUES (1, 'a'), (2, 'b'), (3, 'c');"
                      "INSERT INTO store VALUES (1, 1, 1), (2, 2, 2);"
                      "INSERT INTO staff VALUES (1, 1, 1), (2, 2, 2), (3, 3, 1);\"",
                  strOutput),
              0)
        << strOutput;
    WriteSessions(strSource);
    const std::vector<std::vector<std::string>> rows[] = {{{"1", "a"}, {"2", "b"}, {"3", "c"}},
                                                           {{"1", "1", "1"}, {"2", "2", "2"}},
                                                           {{"1", "1", "1"}, {"2", "2", "2"}, {"3", "3", "1"}}};
    const std::vector<std::string> keys = {"staff_FK_staff_1", "staff_FK_staff_2", "store_FK_store_1",
                                           "store_FK_store_2"};
    const auto expectKeysAfterRows = [](const std::string& strScript) {
        EXPECT_EQ(strScript.find("Warning"), std::string::npos) << strScript;
        const std::size_t nFirstKey = strScript.find("FOREIGN KEY");
        ASSERT_NE(nFirstKey, std::string::npos) << strScript;
        EXPECT_LT(strScript.rfind("INSERT INTO"), nFirstKey) << strScript;
    };

    RunDemo(kDb2Session);
    EXPECT_EQ(m_folder.ReadBytes("out").find("left out"), std::string::npos) << m_folder.ReadBytes("out");
    const std::string strDb2 = m_folder.ReadBytes("shop_db2.sql");
    expectKeysAfterRows(strDb2);
    int nLeftOut = 0;
    const CDerbyRunner::CResult loaded = derby.RunText(
        CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(strDb2, nLeftOut)),
        {"SELECT \"address_id\", \"line\" FROM \"SHOP\".\"address\" ORDER BY 1",
         "SELECT \"store_id\", \"manager_staff_id\", \"address_id\" FROM \"SHOP\".\"store\" ORDER BY 1",
         "SELECT \"staff_id\", \"address_id\", \"store_id\" FROM \"SHOP\".\"staff\" ORDER BY 1",
         "SELECT CONSTRAINTNAME FROM SYS.SYSCONSTRAINTS WHERE TYPE = 'F' ORDER BY 1"});
    ASSERT_TRUE(loaded.DescribeErrors().empty()) << testing::PrintToString(loaded.DescribeErrors()) << strDb2;
    ASSERT_EQ(loaded.queries.size(), 4u);
    for (std::size_t n = 0; n < 3; ++n)
        EXPECT_EQ(loaded.queries[n].rows, rows[n]) << n;
    std::vector<std::string> derbyKeys;
    for (const auto& row : loaded.queries[3].rows)
        derbyKeys.push_back(row.at(0));
    EXPECT_EQ(derbyKeys, keys);

    RunDemo(kSqlServerSession);
    EXPECT_EQ(m_folder.ReadBytes("out").find("left out"), std::string::npos) << m_folder.ReadBytes("out");
    const std::string strMssql = m_folder.ReadBytes("shop_mssql.sql");
    expectKeysAfterRows(strMssql);
    const CH2Runner::CResult result =
        h2.Run(CSampleReadBack::InH2Form(strMssql),
               {"SELECT [address_id], [line] FROM [address] ORDER BY 1",
                "SELECT [store_id], [manager_staff_id], [address_id] FROM [store] ORDER BY 1",
                "SELECT [staff_id], [address_id], [store_id] FROM [staff] ORDER BY 1",
                "SELECT CONSTRAINT_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE CONSTRAINT_TYPE = "
                "'FOREIGN KEY' ORDER BY 1"});
    ASSERT_EQ(result.strErrors, "") << strMssql;
    ASSERT_EQ(result.queries.size(), 4u);
    for (std::size_t n = 0; n < 3; ++n)
        EXPECT_EQ(std::vector<std::vector<std::string>>(result.queries[n].begin() + 1, result.queries[n].end()), rows[n])
            << n;
    std::vector<std::string> h2Keys;
    for (std::size_t n = 1; n < result.queries[3].size(); ++n)
        h2Keys.push_back(result.queries[3][n].at(0));
    EXPECT_EQ(h2Keys, keys);
}

// A session saved under a name of 300 characters (beyond the BMP among them) runs as any other,
// and leaves its log, named within the file system's limit, in the log folder.
TEST_F(COrvaneSampleRunTest, ASessionWithALongNameRunsAndLeavesItsLog)
{
    WriteSessions();
    CString strName;
    while (strName.GetLength() < 300)
        strName += u"N\u00e4chtliche Kopie \u4e2d\U0001F600 ";
    strName += u"x";
    CPmxSessionManager sessions;
    sessions.SetDirectory(m_folder.PathText("sessions") + u"/");
    sessions.LoadSession(CString(kSqlServerSession));
    ASSERT_TRUE(sessions.SaveSession(strName, FALSE));

    RunDemo(strName.ToUtf8().c_str());

    const std::string strTail = (u"~" + CShortName::Hash(strName) + u".log").ToUtf8();
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("log")))
    {
        const std::string strFileName = entry.path().filename().string();
        if (strFileName.size() >= strTail.size() && strFileName.ends_with(strTail))
            logs.push_back(entry.path());
    }
    ASSERT_EQ(logs.size(), 1u) << "the run's log, named after the session with its hash";
    EXPECT_LE(logs[0].filename().string().size(), 255u);
    EXPECT_NE(m_folder.ReadBytes(logs[0]).find("]: Process completed successfully.\n"), std::string::npos);
    EXPECT_EQ(LastLine(m_folder.ReadBytes("shop_mssql.sql")).rfind("-- Script complete. Rows written: ", 0), 0u);
}
