#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CAdoOdbcConnection.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CH2Runner.h"
#include "CProcess.h"
#include "CTempFolder.h"
#include "IAdoRecordset.h"

namespace
{
// How a column's values are compared: texts byte for byte, numbers and times in their shortest
// decimal form (Derby prints "5000.00" and "...09:30:00.0" where SQLite keeps 5000 and no
// fraction), bytes as lower-case hex, flags as 0 and 1.
enum class ColumnKind
{
    Text,
    Number,
    Bytes,
    Flag
};

// How a database the script was loaded into gives each kind of column as the comparison wants
// it; "%" stands for the quoted column.
struct CReadBackForms
{
    const char* pszText;
    const char* pszBytes;
    const char* pszFlag;
};

struct CColumn
{
    const char* pszName;
    ColumnKind nKind;
};

struct CCompared
{
    const char* pszTable;
    std::vector<CColumn> columns;
};

// Between them: quotes, accents, text beyond the BMP, a line break, NULL in every nullable
// column, decimals, a date and a time, a float, and bytes 00, 27 and FF.
const CCompared kComparedTables[] = {
    {"customers",
     {{"customer_id", ColumnKind::Number},
      {"name", ColumnKind::Text},
      {"email", ColumnKind::Text},
      {"city", ColumnKind::Text},
      {"vip", ColumnKind::Flag},
      {"credit_limit", ColumnKind::Number},
      {"born", ColumnKind::Number},
      {"created_at", ColumnKind::Number},
      {"note", ColumnKind::Text}}},
    {"products",
     {{"product_id", ColumnKind::Number},
      {"sku", ColumnKind::Text},
      {"name", ColumnKind::Text},
      {"price", ColumnKind::Number},
      {"weight_kg", ColumnKind::Number},
      {"in_stock", ColumnKind::Number},
      {"released", ColumnKind::Number},
      {"picture", ColumnKind::Bytes}}},
};

constexpr char kNull[] = "NULL";

std::string SampleQuery(const CCompared& table);
std::string AsReadBack(const std::string& strValue, ColumnKind nKind, bool bEncodedTexts);

// Derby prints a text through this function: URL encoding keeps every character, line breaks
// included, on one line of ij's output; its width keeps ij's header of a row short enough.
constexpr char kEncodeFunction[] =
    "CREATE FUNCTION ENC(S VARCHAR(400), C VARCHAR(10)) RETURNS VARCHAR(120) LANGUAGE JAVA PARAMETER STYLE JAVA "
    "NO SQL RETURNS NULL ON NULL INPUT EXTERNAL NAME 'java.net.URLEncoder.encode';\n";

// What java.net.URLEncoder.encode(text, "UTF-8") gives.
std::string UrlEncoded(const std::string& strUtf8)
{
    std::string strResult;
    for (unsigned char c : strUtf8)
    {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '*' || c == '_')
            strResult += static_cast<char>(c);
        else if (c == ' ')
            strResult += '+';
        else
        {
            char szHex[4];
            std::snprintf(szHex, sizeof szHex, "%%%02X", c);
            strResult += szHex;
        }
    }
    return strResult;
}

// A number or time without the zeros that end its fraction.
std::string Shortest(std::string strValue)
{
    if (strValue.find('.') == std::string::npos)
        return strValue;
    while (strValue.back() == '0')
        strValue.pop_back();
    if (strValue.back() == '.')
        strValue.pop_back();
    return strValue;
}

std::string Quoted(const char* pszName)
{
    return std::string("\"") + pszName + "\"";
}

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

    // The sample's rows through the SQLite ODBC driver, each value as text ("NULL" for NULL).
    std::vector<std::vector<std::string>> SampleRows(const std::string& strQuery) const
    {
        CAdoOdbcConnection sample;
        sample.Open(u"Driver=SQLite3;Database=" + CString(ORVANE_SAMPLE_DB_FILE) + u";");
        std::unique_ptr<IAdoRecordset> pRows = sample.Execute(CString(strQuery));
        std::vector<std::vector<std::string>> rows;
        for (; !pRows->IsEOF(); pRows->MoveNext())
        {
            rows.emplace_back();
            for (int i = 0; i < pRows->GetFieldCount(); ++i)
            {
                const CAdoValue& value = pRows->GetValue(i);
                rows.back().push_back(value.IsNull() ? kNull : CAdoValue::AsText(value).ToUtf8());
            }
        }
        return rows;
    }
    std::vector<std::string> SampleTables() const
    {
        std::vector<std::string> tables;
        for (const auto& row : SampleRows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                          "'sqlite%' ORDER BY name"))
            tables.push_back(row[0]);
        return tables;
    }

    // The demo's settings and sessions, written into the test's folder, reading the sample from
    // the file given.
    void WriteSessions(const std::string& strSample = ORVANE_SAMPLE_DB_FILE) const
    {
        std::string strOutput;
        ASSERT_EQ(Run("'" ORVANE_DEMO_SESSION_PATH "' '" ORVANE_PROGRAM_DIR "' '" + strSample + "' '" +
                          m_folder.GetPath().string() + "'",
                      strOutput),
                  0)
            << strOutput;
    }
    // Read-back results, in order: a count of each sample table, then each compared table's rows.
    void ExpectSampleRows(const std::vector<std::vector<std::vector<std::string>>>& results, bool bEncodedTexts) const
    {
        const std::vector<std::string> tables = SampleTables();
        ASSERT_EQ(tables.size(), 4u) << "the sample's tables";
        ASSERT_EQ(results.size(), tables.size() + std::size(kComparedTables));
        for (std::size_t i = 0; i < tables.size(); ++i)
        {
            ASSERT_EQ(results[i].size(), 1u) << tables[i];
            EXPECT_EQ(results[i][0][0], SampleRows("SELECT COUNT(*) FROM " + Quoted(tables[i].c_str()))[0][0])
                << tables[i];
        }
        for (std::size_t t = 0; t < std::size(kComparedTables); ++t)
        {
            const CCompared& table = kComparedTables[t];
            const auto& loadedRows = results[tables.size() + t];
            const auto sampleRows = SampleRows(SampleQuery(table));
            ASSERT_EQ(loadedRows.size(), sampleRows.size()) << table.pszTable;
            for (std::size_t r = 0; r < sampleRows.size(); ++r)
            {
                for (std::size_t c = 0; c < table.columns.size(); ++c)
                {
                    const ColumnKind nKind = table.columns[c].nKind;
                    const std::string& strLoaded = loadedRows[r][c];
                    EXPECT_EQ(nKind == ColumnKind::Number ? Shortest(strLoaded) : strLoaded,
                              AsReadBack(sampleRows[r][c], nKind, bEncodedTexts))
                        << table.pszTable << " row " << r + 1 << " column " << table.columns[c].pszName;
                }
            }
        }
    }

    CTempFolder m_folder;

private:
    bool m_bHadConfig = false;
    std::string m_strSavedConfig;
};

// The read-back of a compared table in a database the script was loaded into.
std::string ReadBackQuery(const CCompared& table, const std::string& strSchema, const char* pszQuote,
                          const CReadBackForms& forms)
{
    const auto quoted = [pszQuote](const char* pszName) {
        return pszQuote[0] + std::string(pszName) + pszQuote[1];
    };
    std::string strColumns;
    for (const CColumn& column : table.columns)
    {
        std::string strForm = column.nKind == ColumnKind::Text    ? forms.pszText
                              : column.nKind == ColumnKind::Bytes ? forms.pszBytes
                              : column.nKind == ColumnKind::Flag  ? forms.pszFlag
                                                                  : "%";
        strForm.replace(strForm.find('%'), 1, quoted(column.pszName));
        strColumns += (strColumns.empty() ? "" : ", ") + strForm;
    }
    return "SELECT " + strColumns + " FROM " + strSchema + quoted(table.pszTable) + " ORDER BY 1";
}

std::string SampleQuery(const CCompared& table)
{
    std::string strColumns;
    for (const CColumn& column : table.columns)
    {
        const std::string strName = Quoted(column.pszName);
        strColumns += strColumns.empty() ? "" : ", ";
        strColumns += column.nKind == ColumnKind::Bytes
                          ? "CASE WHEN " + strName + " IS NULL THEN NULL ELSE lower(hex(" + strName + ")) END"
                          : "CAST(" + strName + " AS TEXT)";
    }
    return "SELECT " + strColumns + " FROM " + Quoted(table.pszTable) + " ORDER BY 1";
}

// A sample value as the read-back query shows it (Derby's texts URL encoded).
std::string AsReadBack(const std::string& strValue, ColumnKind nKind, bool bEncodedTexts)
{
    if (strValue == kNull)
        return strValue;
    if (nKind == ColumnKind::Text)
        return bEncodedTexts ? UrlEncoded(strValue) : strValue;
    return nKind == ColumnKind::Number ? Shortest(strValue) : strValue;
}

// Derby stands in for DB2 and lacks some of its forms: the GRAPHIC and BINARY types become
// Derby's character and bit-data types (the values stay the same).
std::string InDerbyTypes(std::string strScript)
{
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"VARGRAPHIC(", "VARCHAR("}, {" GRAPHIC(", " CHAR("}, {"VARBINARY(", "VARCHAR("}, {" BINARY(", " CHAR("}};
    for (const auto& [strFrom, strTo] : forms)
    {
        const bool bBytes = strFrom.find("BINARY") != std::string::npos;
        for (std::size_t nPos = strScript.find(strFrom); nPos != std::string::npos; nPos = strScript.find(strFrom, nPos))
        {
            strScript.replace(nPos, strFrom.size(), strTo);
            nPos += strTo.size();
            if (bBytes)
            {
                nPos = strScript.find(')', nPos) + 1;
                strScript.insert(nPos, " FOR BIT DATA");
            }
        }
    }
    return strScript;
}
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

    std::vector<std::string> queries;
    for (const std::string& strTable : SampleTables())
        queries.push_back("SELECT COUNT(*) FROM \"SHOP\"." + Quoted(strTable.c_str()));
    for (const CCompared& table : kComparedTables)
        queries.push_back(ReadBackQuery(table, "\"SHOP\".", "\"\"", {"ENC(%, 'UTF-8')", "%", "%"}));
    int nLeftOut = 0;
    const std::string strScript =
        CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(InDerbyTypes(m_folder.ReadBytes("shop_db2.sql")), nLeftOut));
    // Made after the script, in the schema it sets, where the queries look for it.
    const CDerbyRunner::CResult result = derby.RunText(strScript + kEncodeFunction, queries);
    ASSERT_TRUE(result.DescribeErrors().empty()) << testing::PrintToString(result.DescribeErrors()) << strScript;
    EXPECT_EQ(nLeftOut, 0);
    std::vector<std::vector<std::vector<std::string>>> results;
    for (const CDerbyRunner::CQuery& query : result.queries)
        results.push_back(query.rows);
    ExpectSampleRows(results, true);
}

// What H2 lacks of a SQL Server script: databases and the session settings.
const std::vector<std::string> kStatementsH2Lacks = {"CREATE DATABASE", "USE ", "SET IDENTITY_INSERT", "SET DATEFORMAT"};

// H2 also lacks ALTER TABLE ... CHECK CONSTRAINT; its keys are checked from their creation on.
std::string WithoutKeyChecks(const std::string& strScript)
{
    std::string strResult;
    std::size_t nStart = 0;
    while (nStart < strScript.size())
    {
        std::size_t nEnd = strScript.find('\n', nStart);
        nEnd = nEnd == std::string::npos ? strScript.size() : nEnd + 1;
        const std::string strLine = strScript.substr(nStart, nEnd - nStart);
        if (strLine.find(" CHECK CONSTRAINT ") == std::string::npos)
            strResult += strLine;
        nStart = nEnd;
    }
    return strResult;
}

TEST_F(COrvaneSampleRunTest, SqlServerScriptLoadsInH2WithEveryRowAndValue)
{
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    WriteSessions();
    RunDemo("Demo to SQL Server script");

    std::vector<std::string> queries;
    for (const std::string& strTable : SampleTables())
        queries.push_back("SELECT COUNT(*) FROM [" + strTable + "]");
    for (const CCompared& table : kComparedTables)
        queries.push_back(ReadBackQuery(table, "", "[]", {"%", "RAWTOHEX(%)", "CAST(% AS INT)"}));
    int nLeftOut = 0;
    const CH2Runner::CResult result =
        h2.Run(CH2Runner::MssqlForm(WithoutKeyChecks(m_folder.ReadBytes("shop_mssql.sql")), kStatementsH2Lacks, nLeftOut), queries);
    ASSERT_EQ(result.strErrors, "") << m_folder.ReadBytes("shop_mssql.sql");
    std::vector<std::vector<std::vector<std::string>>> results;
    for (const auto& rows : result.queries)
        results.emplace_back(rows.begin() + 1, rows.end());   // without the header
    ExpectSampleRows(results, false);
}

// A session whose source file has become something that is no database: the program reads no
// table from it, so each table the session selected is an error naming it; the run fails and
// nothing says it succeeded, nor are rows written.
TEST_F(COrvaneSampleRunTest, ASourceThatIsNoDatabaseFailsNamingTheSelectedTables)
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
        EXPECT_NE(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:Demo to DB2 script'", strOutput), 0)
            << pszCase << "\n" << strOutput;
        EXPECT_NE(strOutput.find("Table 'customers' is selected, but the source database has no such table."),
                  std::string::npos)
            << pszCase << "\n" << strOutput;
        EXPECT_EQ(strOutput.find("Process completed successfully."), std::string::npos) << pszCase << "\n" << strOutput;
        if (std::filesystem::exists(m_folder.Path("shop_db2.sql")))
        {
            EXPECT_EQ(m_folder.ReadBytes("shop_db2.sql").find("INSERT INTO"), std::string::npos) << pszCase;
        }
    }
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

namespace
{
constexpr char kSqlServerSession[] = "Demo to SQL Server script";
constexpr char kDb2Session[] = "Demo to DB2 script";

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
};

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
// and the script ends with its last whole statement, which H2 still loads.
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
    const std::string strRun = m_folder.ReadBytes("run");
    EXPECT_EQ(nExitCode, 1) << strRun;
    // The run's log marks each error.
    std::vector<std::string> errors;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("log")))
    {
        for (const std::string& strError : ErrorLines(m_folder.ReadBytes(entry.path())))
            errors.push_back(strError);
    }
    ASSERT_EQ(errors.size(), 1u) << strRun;
    EXPECT_NE(errors[0].find(strScript + ": No space left on device"), std::string::npos) << errors[0];

    const std::string strFull = m_folder.ReadBytes("full.sql");
    EXPECT_GT(strFull.size(), 1024u * 1024u);
    EXPECT_EQ(strFull.find("-- Script"), std::string::npos) << LastLine(strFull);
    int nLeftOut = 0;
    const CH2Runner::CResult result =
        h2.Run(CH2Runner::MssqlForm(WithoutKeyChecks(strFull), kStatementsH2Lacks, nLeftOut),
               {"SELECT COUNT(*) FROM [customers]"});
    ASSERT_EQ(result.strErrors, "") << LastLine(strFull);
    ASSERT_EQ(result.queries.size(), 1u);
    EXPECT_GT(std::stoi(result.queries[0].at(1).at(0)), 1000);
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
