#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CAdoOdbcConnection.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CProcess.h"
#include "CTempFolder.h"
#include "IAdoRecordset.h"

namespace
{
// How a column's values are compared: texts byte for byte, numbers and times in their shortest
// decimal form (Derby prints "5000.00" and "...09:30:00.0" where SQLite keeps 5000 and no
// fraction), bytes as lower-case hex.
enum class ColumnKind
{
    Text,
    Number,
    Bytes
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
      {"vip", ColumnKind::Number},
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
// a DB2 script. The DB2 script is loaded in Derby and read back.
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

    CTempFolder m_folder;

private:
    bool m_bHadConfig = false;
    std::string m_strSavedConfig;
};

// The read-back of a compared table: in Derby (texts through ENC) and in the sample (bytes as hex).
std::string DerbyQuery(const CCompared& table)
{
    std::string strColumns;
    for (const CColumn& column : table.columns)
    {
        strColumns += strColumns.empty() ? "" : ", ";
        strColumns += column.nKind == ColumnKind::Text ? "ENC(" + Quoted(column.pszName) + ", 'UTF-8')"
                                                       : Quoted(column.pszName);
    }
    return "SELECT " + strColumns + " FROM \"SHOP\"." + Quoted(table.pszTable) + " ORDER BY 1";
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

// A sample value as Derby shows it through the read-back query.
std::string AsDerbyShows(const std::string& strValue, ColumnKind nKind)
{
    if (strValue == kNull)
        return strValue;
    if (nKind == ColumnKind::Text)
        return UrlEncoded(strValue);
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

TEST_F(COrvaneSampleRunTest, DemoSessionsWriteTheSampleWithEveryRowAndValue)
{
    CDerbyRunner derby;
    if (!derby.GetMissing().empty())
        GTEST_SKIP() << derby.GetMissing();
    std::string strOutput;
    ASSERT_EQ(Run("'" ORVANE_DEMO_SESSION_PATH "' '" ORVANE_PROGRAM_DIR "' '" ORVANE_SAMPLE_DB_FILE "' '" +
                      m_folder.GetPath().string() + "'",
                  strOutput),
              0)
        << strOutput;
    RunDemo("Demo to SQL Server script");
    RunDemo("Demo to DB2 script");

    const std::vector<std::string> tables = SampleTables();
    ASSERT_EQ(tables.size(), 4u);
    const std::string strMSSQL = m_folder.ReadBytes("shop_mssql.sql");
    for (const std::string& strTable : tables)
        EXPECT_NE(strMSSQL.find("INSERT INTO [" + strTable + "]"), std::string::npos) << strTable << "\n" << strMSSQL;
    std::vector<std::string> queries;
    for (const std::string& strTable : tables)
        queries.push_back("SELECT COUNT(*) FROM \"SHOP\"." + Quoted(strTable.c_str()));
    for (const CCompared& table : kComparedTables)
        queries.push_back(DerbyQuery(table));
    int nLeftOut = 0;
    const std::string strScript =
        CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(InDerbyTypes(m_folder.ReadBytes("shop_db2.sql")), nLeftOut));
    const CDerbyRunner::CResult result = derby.RunText(kEncodeFunction + strScript, queries);
    ASSERT_TRUE(result.DescribeErrors().empty()) << testing::PrintToString(result.DescribeErrors()) << strScript;
    EXPECT_EQ(nLeftOut, 0);
    ASSERT_EQ(result.queries.size(), queries.size());

    for (std::size_t i = 0; i < tables.size(); ++i)
    {
        const std::string strSampleCount = SampleRows("SELECT COUNT(*) FROM " + Quoted(tables[i].c_str()))[0][0];
        ASSERT_EQ(result.queries[i].rows.size(), 1u);
        EXPECT_EQ(result.queries[i].rows[0][0], strSampleCount) << tables[i];
    }
    for (std::size_t t = 0; t < std::size(kComparedTables); ++t)
    {
        const CCompared& table = kComparedTables[t];
        const auto& derbyRows = result.queries[tables.size() + t].rows;
        const auto sampleRows = SampleRows(SampleQuery(table));
        ASSERT_EQ(derbyRows.size(), sampleRows.size()) << table.pszTable;
        for (std::size_t r = 0; r < sampleRows.size(); ++r)
        {
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                EXPECT_EQ(Shortest(derbyRows[r][c]), AsDerbyShows(sampleRows[r][c], table.columns[c].nKind))
                    << table.pszTable << " row " << r + 1 << " column " << table.columns[c].pszName;
        }
    }
}
