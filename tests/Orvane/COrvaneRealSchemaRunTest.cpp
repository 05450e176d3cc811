#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CDatabaseReadBack.h"
#include "CDerbyRunner.h"
#include "CEnvGuard.h"
#include "CH2Runner.h"
#include "CTempFolder.h"
#include "CTestTools.h"

namespace
{
// The keyword longer than any bounded text a key can hold: its row alone cannot arrive.
const std::string kLongKeyword(10000, 'k');

// The columns keyed on an unbounded TEXT, which each become the largest bounded text a key of
// the destination holds, each with a warning naming it.
const std::vector<std::pair<const char*, const char*>> kNarrowedKeys = {
    {"country", "country_code"}, {"language", "language_code"}, {"keyword", "word"}, {"film_keyword", "word"}};

// A film rental database of the project's own (tests/data/rental/rental.sql), in the style of
// the sample databases users bring, run the way a user runs it: the demo's session writer
// describes it as the sample's source, Orvane_Cons runs the program, which reads it through the
// SQL Server backend over the SQLite ODBC driver and writes a DB2 and a SQL Server script. Each
// script is loaded as its product's tool loads it (Derby standing in for DB2, H2 for SQL Server,
// with the forms each lacks given in its own: CSampleReadBack::InDerbyForm and InH2Form) and the
// loaded database is read back whole beside the source: tables, every row and value, count and
// checksum per table, the foreign keys, the views' rows, and the console's word on what it left
// out or changed.
class COrvaneRealSchemaRunTest : public testing::Test
{
protected:
    // Runs the command line with its output kept; returns the exit code.
    int Run(const std::string& strCommand, std::string& rstrOutput) const
    {
        const int nStatus =
            std::system(("exec " + strCommand + " > '" + m_folder.Path("out").string() + "' 2>&1").c_str());
        rstrOutput = m_folder.ReadBytes("out");
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    }

    // The database made from its SQL, and the demo's sessions reading it.
    void SetUp() override
    {
        ORVANE_REQUIRE_TOOL(CTestTools::SqliteOdbcMissing());
        std::string strOutput;
        ASSERT_EQ(Run("sqlite3 -bail '" + m_strSource + "' < '" ORVANE_RENTAL_SQL "'", strOutput), 0) << strOutput;
        ASSERT_EQ(Run("'" ORVANE_DEMO_SESSION_PATH "' '" ORVANE_PROGRAM_DIR "' '" + m_strSource + "' '" +
                          m_folder.GetPath().string() + "'",
                      strOutput),
                  0)
            << strOutput;
    }

    // Runs the session through the console; its output is kept in m_strConsole.
    int RunSession(const char* pszSession)
    {
        return Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:" + std::string(pszSession) + "'", m_strConsole);
    }

    // What the console said and the script holds, whatever the engine.
    void ExpectTheRunTold(int nExitCode, const std::string& strScript, const CDatabaseReadBack& source) const;
    // The loaded database holds the source whole, but for the row of the long keyword.
    static void ExpectWhole(const CDatabaseReadBack& source, const CDatabaseReadBack::CLoaded& loaded);

    CTempFolder m_folder;
    // The programs started here inherit it: the user's own settings stay untouched.
    CEnvGuard m_config{"XDG_CONFIG_HOME", m_folder.Path("config").string()};
    const std::string m_strSource = m_folder.Path("rental.sqlite").string();
    std::string m_strConsole;
};

std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream stream(strText);
    for (std::string strLine; std::getline(stream, strLine);)
        lines.push_back(strLine);
    return lines;
}

std::string Lower(std::string str)
{
    for (char& c : str)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

bool IsWarningLine(const std::string& strLine)
{
    return Lower(strLine).find("warning") != std::string::npos;
}

bool Names(const std::string& strLine, const char* pszTable, const char* pszColumn)
{
    return strLine.find(pszTable) != std::string::npos && strLine.find(pszColumn) != std::string::npos;
}

void COrvaneRealSchemaRunTest::ExpectTheRunTold(int nExitCode, const std::string& strScript,
                                                const CDatabaseReadBack& source) const
{
    // The long keyword's row is an error of the run; warnings alone would leave the exit code 0.
    EXPECT_EQ(nExitCode, 2) << m_strConsole;
    EXPECT_EQ(m_strConsole.find("Process completed successfully."), std::string::npos) << m_strConsole;
    const std::vector<std::string> lines = Lines(m_strConsole);
    // The console's words are matched loosely: a line that says "warning" and names the object,
    // and for the refused row, a line that names its column without being a warning.
    std::string strUntold;
    for (const auto& [pszTable, pszColumn] : kNarrowedKeys)
        if (std::ranges::none_of(lines, [&](const std::string& strLine) {
                return IsWarningLine(strLine) && Names(strLine, pszTable, pszColumn);
            }))
            strUntold += std::string("no warning names ") + pszTable + "." + pszColumn + "\n";
    if (std::ranges::none_of(lines, [](const std::string& strLine) {
            return !IsWarningLine(strLine) && Names(strLine, "keyword", "word");
        }))
        strUntold += "no error names keyword.word\n";
    // The view written with SQLite's own date function cannot be held, and the console says why.
    if (std::ranges::none_of(lines, [](const std::string& strLine) {
            return IsWarningLine(strLine) && Names(strLine, "payment_days", "DATETIME");
        }))
        strUntold += "no warning names the view payment_days and its DATETIME\n";
    // Every foreign key and every other view of the source can be held: none is left out.
    for (const std::string& strLine : lines)
        if (IsWarningLine(strLine) &&
            (strLine.find("fk_") != std::string::npos || strLine.find("_list") != std::string::npos))
            strUntold += "a key or view is left out: " + strLine + "\n";
    EXPECT_EQ(strUntold, "") << m_strConsole;
    // The refused row makes the run's result line the one of a run with errors; each warning
    // stood on its own line before it.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::ranges::find(lines, "Process completed, but several errors occurred during operation."), lines.end())
        << m_strConsole;
    EXPECT_GE(std::ranges::count_if(lines, IsWarningLine), static_cast<long>(kNarrowedKeys.size())) << m_strConsole;

    // The script says it is complete, with every row written but the refused one.
    std::size_t nRows = 0;
    for (const CDatabaseReadBack::CTable& table : source.GetTables())
        nRows += source.GetRows(table.strName).size();
    const std::vector<std::string> scriptLines = Lines(strScript);
    ASSERT_FALSE(scriptLines.empty());
    EXPECT_EQ(scriptLines.back(), "-- Script complete. Rows written: " + std::to_string(nRows - 1) +
                                      ". The run reported errors: see its log.");
}

void COrvaneRealSchemaRunTest::ExpectWhole(const CDatabaseReadBack& source, const CDatabaseReadBack::CLoaded& loaded)
{
    EXPECT_EQ(loaded.strErrors, "");
    std::string strDifferences;
    for (const std::string& strDifference : source.Differences(loaded, {{"keyword", kLongKeyword}}))
        strDifferences += strDifference + "\n";
    EXPECT_EQ(strDifferences, "");
}

// The views' rows as SQLite gives them; the engines' queries cast the rate to DECIMAL(18,4),
// which both print with four digits of a fraction.
const char kFilmListQuery[] = "SELECT film_id, title, language, printf('%.4f', rental_rate) FROM film_list ORDER BY 1";
const char kStaffListQuery[] = "SELECT staff_id, name, address, city, store_id FROM staff_list ORDER BY 1";
} // namespace

TEST_F(COrvaneRealSchemaRunTest, Db2ScriptLoadsInDerbyWhole)
{
    CDerbyRunner derby;
    ORVANE_REQUIRE_TOOL(derby.GetMissing());
    const int nExitCode = RunSession("Demo to DB2 script");
    const CDatabaseReadBack source(m_strSource);
    const std::string strScript = m_folder.ReadBytes("shop_db2.sql");
    ExpectTheRunTold(nExitCode, strScript, source);

    const CDatabaseReadBack::CLoaded loaded = source.LoadDb2Script(
        derby, strScript, "SHOP", m_folder,
        {"SELECT \"film_id\", \"title\", \"language\", CAST(\"rental_rate\" AS DECIMAL(18,4)) FROM \"SHOP\".\"film_list\" "
         "ORDER BY 1",
         "SELECT \"staff_id\", \"name\", \"address\", \"city\", \"store_id\" FROM \"SHOP\".\"staff_list\" ORDER BY 1"});
    ExpectWhole(source, loaded);
    ASSERT_EQ(loaded.further.size(), 2u);
    EXPECT_EQ(loaded.further[0], source.Query(kFilmListQuery));
    EXPECT_EQ(loaded.further[1], source.Query(kStaffListQuery));
}

TEST_F(COrvaneRealSchemaRunTest, SqlServerScriptLoadsInH2Whole)
{
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    const int nExitCode = RunSession("Demo to SQL Server script");
    const CDatabaseReadBack source(m_strSource);
    const std::string strScript = m_folder.ReadBytes("shop_mssql.sql");
    ExpectTheRunTold(nExitCode, strScript, source);

    const CDatabaseReadBack::CLoaded loaded = source.LoadSqlServerScript(
        h2, strScript,
        {"SELECT [film_id], [title], [language], CAST([rental_rate] AS DECIMAL(18,4)) FROM [film_list] ORDER BY 1",
         "SELECT [staff_id], [name], [address], [city], [store_id] FROM [staff_list] ORDER BY 1"});
    ExpectWhole(source, loaded);
    ASSERT_EQ(loaded.further.size(), 2u);
    EXPECT_EQ(loaded.further[0], source.Query(kFilmListQuery));
    EXPECT_EQ(loaded.further[1], source.Query(kStaffListQuery));
}
