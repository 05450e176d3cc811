/*
 * Loads a DB2 or SQL Server script into Derby or H2, puts one fixed list of queries to the engine,
 * and checks the answers against the SQLite sample. Both loaders build that list in the same
 * order: table names, counts, compared rows, further queries, catalog columns. TakeColumns then
 * cuts the flat list of answers apart by counting from its end, so a change to the order in a
 * loader needs the same change there. ExpectSampleRows finds each table by position again, so it
 * must get the same counted, leftOut and renamed arguments as the loader did.
 */
#include "CSampleReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CH2Runner.h"
#include "CSqliteDatabase.h"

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
    // A number has no form here: ReadBackQuery selects its column bare. Each form needs one "%",
    // as only the first is replaced.
    const char* pszText;
    const char* pszBytes;
    const char* pszFlag;
};

struct CColumn
{
    const char* pszName;
    ColumnKind nKind;
};

// A column's position in the list is also its cell's position in the rows of both the engine and
// the sample, because both queries are built from the same CCompared.
struct CCompared
{
    const char* pszTable;
    std::vector<CColumn> columns;
};

// The first column of each table sorts its rows, as both queries end in ORDER BY 1. A column not
// listed here is not compared by value, yet its name must still be in the engine's catalog, since
// ExpectSampleRows takes the names from the sample itself. Dates can count as numbers because
// Shortest leaves a value without a point alone.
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

// The sample is read with this same word for NULL, so that a missing value is equal on both sides.
// A text of just these four letters cannot be told from it.
constexpr char kNull[] = "NULL";

// Derby prints a text through this function: URL encoding keeps every character, line breaks
// included, on one line of ij's output; its width keeps ij's header of a row short enough.
constexpr char kEncodeFunction[] =
    "CREATE FUNCTION ENC(S VARCHAR(400), C VARCHAR(10)) RETURNS VARCHAR(120) LANGUAGE JAVA PARAMETER STYLE JAVA "
    "NO SQL RETURNS NULL ON NULL INPUT EXTERNAL NAME 'java.net.URLEncoder.encode';\n";

// What H2 lacks of a SQL Server script: databases and the session settings.
const std::vector<std::string> kStatementsH2Lacks = {"CREATE DATABASE", "USE ", "SET IDENTITY_INSERT", "SET DATEFORMAT"};

// What java.net.URLEncoder.encode(text, "UTF-8") gives.
std::string UrlEncoded(const std::string& strUtf8)
{
    std::string strResult;
    // Goes byte by byte through the UTF-8, so "é" gives "%C3%A9". The bytes must be unsigned:
    // isalnum is undefined for negative values other than EOF, and "%02X" would print a negative
    // char with leading FFs.
    for (unsigned char c : strUtf8)
    {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '*' || c == '_')
            strResult += static_cast<char>(c);
        else if (c == ' ')
            strResult += '+';
        else
        {
            // Room for the percent sign, two digits and the closing zero. A "+" in the text comes
            // here too and gives "%2B", which keeps it apart from an encoded space.
            char szHex[4];
            std::snprintf(szHex, sizeof szHex, "%%%02X", c);
            strResult += szHex;
        }
    }
    return strResult;
}

// Quote marks within the name are not doubled, so the name must not contain one.
std::string Quoted(const std::string& strName)
{
    return "\"" + strName + "\"";
}

// A column's name in the loaded script: its new one when the user renamed it.
std::string TargetName(const std::string& strTable, const std::string& strColumn, const CSampleReadBack::CRenamed& renamed)
{
    // The key holds the table as well: with "customers.name" renamed to "full_name", the name
    // column of products keeps its own name.
    const auto it = renamed.find(strTable + "." + strColumn);
    return it != renamed.end() ? it->second : strColumn;
}

// The compared table without the columns the user left out.
CCompared Kept(const CCompared& table, const std::set<std::string>& leftOut)
{
    CCompared kept{table.pszTable, {}};
    for (const CColumn& column : table.columns)
        if (leftOut.count(std::string(table.pszTable) + "." + column.pszName) == 0)
            kept.columns.push_back(column);
    return kept;
}

// The compared tables the target holds, each without the columns the user left out; a table the
// user left out or renamed ("table") is not compared.
std::vector<CCompared> KeptTables(const std::set<std::string>& leftOut)
{
    // The order of kComparedTables is kept. The loaders and ExpectSampleRows each build this list
    // for themselves, so an index means the same table in both only when they are given the same
    // leftOut.
    std::vector<CCompared> kept;
    for (const CCompared& table : kComparedTables)
        if (leftOut.count(table.pszTable) == 0)
            kept.push_back(Kept(table, leftOut));
    return kept;
}

// The read-back of a compared table in a database the script was loaded into.
std::string ReadBackQuery(const CCompared& table, const CSampleReadBack::CRenamed& renamed, const std::string& strSchema,
                          const char* pszQuote, const CReadBackForms& forms)
{
    // pszQuote holds the opening mark and then the closing one, so "[]" turns picture into
    // [picture].
    const auto quoted = [pszQuote](const std::string& strName) {
        return pszQuote[0] + strName + pszQuote[1];
    };
    std::string strColumns;
    for (const CColumn& column : table.columns)
    {
        std::string strForm = column.nKind == ColumnKind::Text    ? forms.pszText
                              : column.nKind == ColumnKind::Bytes ? forms.pszBytes
                              : column.nKind == ColumnKind::Flag  ? forms.pszFlag
                                                                  : "%";
        // The column takes the place of the "%": for H2, "RAWTOHEX(%)" and picture give
        // RAWTOHEX([picture]).
        strForm.replace(strForm.find('%'), 1, quoted(TargetName(table.pszTable, column.pszName, renamed)));
        strColumns += (strColumns.empty() ? "" : ", ") + strForm;
    }
    // The schema must bring its own trailing point, or be empty. Rows are later paired by
    // position, and without the sort an engine may return them in any order.
    return "SELECT " + strColumns + " FROM " + strSchema + quoted(table.pszTable) + " ORDER BY 1";
}

// Uses the sample's own column names, as a rename touches the target only. Values become text
// within SQLite, so the driver's formatting of numbers plays no part in the comparison.
std::string SampleQuery(const CCompared& table)
{
    std::string strColumns;
    for (const CColumn& column : table.columns)
    {
        const std::string strName = Quoted(column.pszName);
        strColumns += strColumns.empty() ? "" : ", ";
        // SQLite's hex() gives an empty text for NULL, which would not match the engine's NULL, so
        // the CASE passes NULL through. The bytes 00 27 FF give "0027ff".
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
    return nKind == ColumnKind::Number ? CSampleReadBack::Shortest(strValue) : strValue;
}

// Derby stands in for DB2 and lacks some of its forms: the GRAPHIC and BINARY types become
// Derby's character and bit-data types (the values stay the same).
std::string InDerbyTypes(std::string strScript)
{
    // The leading space makes " GRAPHIC(" and " BINARY(" match only where the type is a word of
    // its own; the VAR forms have their own entries.
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"VARGRAPHIC(", "VARCHAR("}, {" GRAPHIC(", " CHAR("}, {"VARBINARY(", "VARCHAR("}, {" BINARY(", " CHAR("}};
    for (const auto& [strFrom, strTo] : forms)
    {
        const bool bBytes = strFrom.find("BINARY") != std::string::npos;
        for (std::size_t nPos = strScript.find(strFrom); nPos != std::string::npos; nPos = strScript.find(strFrom, nPos))
        {
            strScript.replace(nPos, strFrom.size(), strTo);
            nPos += strTo.size();
            // Derby wants FOR BIT DATA behind the length, so the closing parenthesis is found
            // first: "VARBINARY(16)" becomes "VARCHAR(16) FOR BIT DATA". The next search starts
            // behind that length.
            if (bBytes)
            {
                nPos = strScript.find(')', nPos) + 1;
                strScript.insert(nPos, " FOR BIT DATA");
            }
        }
    }
    return strScript;
}

// H2 also lacks ALTER TABLE ... CHECK CONSTRAINT; its keys are checked from their creation on.
std::string WithoutKeyChecks(const std::string& strScript)
{
    std::string strResult;
    std::size_t nStart = 0;
    while (nStart < strScript.size())
    {
        std::size_t nEnd = strScript.find('\n', nStart);
        // The line break stays with its line, so the kept lines join up unchanged; a last line
        // without a break ends where the script does.
        nEnd = nEnd == std::string::npos ? strScript.size() : nEnd + 1;
        const std::string strLine = strScript.substr(nStart, nEnd - nStart);
        // The whole line goes, so such a statement has to stand on a line of its own. GO lines
        // stay for the later split into statements.
        if (strLine.find(" CHECK CONSTRAINT ") == std::string::npos)
            strResult += strLine;
        nStart = nEnd;
    }
    return strResult;
}
} // namespace

// The LIKE pattern keeps SQLite's internal tables, such as sqlite_sequence, out of the list.
std::vector<std::string> CSampleReadBack::SampleTables()
{
    std::vector<std::string> tables;
    for (const auto& row : SampleRows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                      "'sqlite%' ORDER BY name"))
        tables.push_back(row[0]);
    return tables;
}

// A value without a point returns at once, or 5000 would shrink to 5. With a point, the loop stops
// there at the latest, so back() never meets an empty string: "5000.00" becomes "5000." and then
// "5000", and "0.50" becomes "0.5".
std::string CSampleReadBack::Shortest(std::string strValue)
{
    if (strValue.find('.') == std::string::npos)
        return strValue;
    while (strValue.back() == '0')
        strValue.pop_back();
    if (strValue.back() == '.')
        strValue.pop_back();
    return strValue;
}

CSampleReadBack::CRows CSampleReadBack::SampleRows(const std::string& strQuery)
{
    return SqliteRows(CString(ORVANE_SAMPLE_DB_FILE), strQuery, kNull);
}

CSampleReadBack::CRows CSampleReadBack::SqliteRows(const CString& strFile, const std::string& strQuery,
                                                   const char* pszNull)
{
    return CSqliteDatabase(strFile).Query(strQuery, pszNull);
}

CSampleReadBack::CLoaded CSampleReadBack::LoadDb2Script(const CDerbyRunner& derby, const std::string& strScript,
                                                        const std::string& strSchema,
                                                        const std::vector<std::string>& counted,
                                                        const std::set<std::string>& leftOut,
                                                        const std::vector<std::string>& further,
                                                        const CRenamed& renamed)
{
    const std::string strQualifier = Quoted(strSchema) + ".";
    // The table list must stay the first query, as its answer is taken from index 0 below. The
    // schema is compared as a literal, so its case has to match the catalog's.
    std::vector<std::string> queries = {
        "SELECT t.TABLENAME FROM SYS.SYSTABLES t JOIN SYS.SYSSCHEMAS s ON t.SCHEMAID = s.SCHEMAID "
        "WHERE t.TABLETYPE = 'T' AND s.SCHEMANAME = '" + strSchema + "' ORDER BY 1"};
    for (const std::string& strTable : counted)
        queries.push_back("SELECT COUNT(*) FROM " + strQualifier + Quoted(strTable));
    const std::vector<CCompared> compared = KeptTables(leftOut);
    for (const CCompared& table : compared)
        queries.push_back(ReadBackQuery(table, renamed, strQualifier, "\"\"", {"ENC(%, 'UTF-8')", "%", "%"}));
    // Their place between the compared rows and the catalog queries is where TakeColumns looks for
    // them.
    queries.insert(queries.end(), further.begin(), further.end());
    for (const CCompared& table : compared)
        queries.push_back("SELECT c.COLUMNNAME FROM SYS.SYSCOLUMNS c JOIN SYS.SYSTABLES t ON c.REFERENCEID = t.TABLEID "
                          "JOIN SYS.SYSSCHEMAS s ON t.SCHEMAID = s.SCHEMAID WHERE s.SCHEMANAME = '" + strSchema +
                          "' AND t.TABLENAME = '" + table.pszTable + "' ORDER BY c.COLUMNNUMBER");
    CLoaded loaded;
    loaded.bEncodedTexts = true;
    const std::string strDerbyScript = InDerbyForm(strScript, loaded.nLeftOut);
    // Made after the script, in the schema it sets, where the queries look for it.
    const CDerbyRunner::CResult result = derby.RunText(strDerbyScript + kEncodeFunction, queries);
    for (const std::string& strError : result.DescribeErrors())
        loaded.strErrors += strError + "\n";
    // Without any answer there is no index 0 to read; the lists stay empty and strErrors holds
    // what the engine reported.
    if (result.queries.empty())
        return loaded;
    for (const auto& row : result.queries[0].rows)
        loaded.tables.push_back(row.at(0));
    for (std::size_t i = 1; i < result.queries.size(); ++i)
        loaded.results.push_back(result.queries[i].rows);
    TakeColumns(loaded, compared.size(), further.size());
    return loaded;
}

std::string CSampleReadBack::InDerbyForm(const std::string& strScript, int& nLeftOut)
{
    // Only DerbyForm gets nLeftOut, so the types rewritten before it do not count as left out.
    return CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(InDerbyTypes(strScript), nLeftOut));
}

std::vector<std::string> CSampleReadBack::InH2Form(const std::string& strScript)
{
    // This count is dropped, so CLoaded::nLeftOut stays 0 after a SQL Server script even when
    // statements were left out.
    int nLeftOut = 0;
    return CH2Runner::MssqlForm(WithoutKeyChecks(strScript), kStatementsH2Lacks, nLeftOut);
}

CSampleReadBack::CLoaded CSampleReadBack::LoadSqlServerScript(const CH2Runner& h2, const std::string& strScript,
                                                              const std::vector<std::string>& counted,
                                                              const std::set<std::string>& leftOut,
                                                              const std::vector<std::string>& further,
                                                              const CRenamed& renamed)
{
    std::vector<std::string> queries = {"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA <> "
                                        "'INFORMATION_SCHEMA' AND TABLE_TYPE <> 'VIEW' ORDER BY 1"};
    for (const std::string& strTable : counted)
        queries.push_back("SELECT COUNT(*) FROM [" + strTable + "]");
    const std::vector<CCompared> compared = KeptTables(leftOut);
    // H2 treats BIT as BOOLEAN, which reads as TRUE or FALSE; the cast gives 1 or 0, as in the
    // sample. No schema is named, so the session's current one applies.
    for (const CCompared& table : compared)
        queries.push_back(ReadBackQuery(table, renamed, "", "[]", {"%", "RAWTOHEX(%)", "CAST(% AS INT)"}));
    queries.insert(queries.end(), further.begin(), further.end());
    for (const CCompared& table : compared)
        queries.push_back("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA <> 'INFORMATION_SCHEMA' "
                          "AND TABLE_NAME = '" + std::string(table.pszTable) + "' ORDER BY ORDINAL_POSITION");
    CLoaded loaded;
    const CH2Runner::CResult result = h2.Run(InH2Form(strScript), queries);
    loaded.strErrors = result.strErrors;
    if (result.queries.empty())
        return loaded;
    // Each query's rows come after its header.
    for (std::size_t r = 1; r < result.queries[0].size(); ++r)
        loaded.tables.push_back(result.queries[0][r].at(0));
    // Each answer must have its header, as begin() + 1 steps over it. An empty table still adds an
    // empty entry, which keeps the later positions right.
    for (std::size_t i = 1; i < result.queries.size(); ++i)
        loaded.results.emplace_back(result.queries[i].begin() + 1, result.queries[i].end());
    TakeColumns(loaded, compared.size(), further.size());
    return loaded;
}

// With 2 counted tables, 2 compared ones and 1 further query there are 7 answers: 5 and 6 go to
// columns, 4 goes to further, and 0 to 3 stay in results.
void CSampleReadBack::TakeColumns(CLoaded& loaded, std::size_t nCompared, std::size_t nFurther)
{
    // The catalog's answers come last, one per compared table.
    const std::size_t nFirst = loaded.results.size() - std::min(loaded.results.size(), nCompared);
    for (std::size_t i = nFirst; i < loaded.results.size(); ++i)
    {
        loaded.columns.emplace_back();
        for (const auto& row : loaded.results[i])
            loaded.columns.back().push_back(row.at(0));
    }
    loaded.results.resize(nFirst);
    // Here as above, min keeps the unsigned subtraction from wrapping round to a huge index when
    // there are fewer answers than were asked for.
    const std::size_t nFurtherFirst = nFirst - std::min(nFirst, nFurther);
    loaded.further.assign(loaded.results.begin() + static_cast<std::ptrdiff_t>(nFurtherFirst), loaded.results.end());
    loaded.results.resize(nFurtherFirst);
}

// A failed ASSERT leaves this function only, so the calling test goes on after it.
void CSampleReadBack::ExpectSampleRows(const CLoaded& loaded, const std::vector<std::string>& counted,
                                       const std::set<std::string>& leftOut, const CRenamed& renamed,
                                       const CFiltered& filtered)
{
    const std::vector<CCompared> compared = KeptTables(leftOut);
    // The positions used below hold only for these exact sizes.
    ASSERT_EQ(loaded.results.size(), counted.size() + compared.size());
    ASSERT_EQ(loaded.columns.size(), compared.size());
    for (std::size_t i = 0; i < counted.size(); ++i)
    {
        ASSERT_EQ(loaded.results[i].size(), 1u) << counted[i];
        const auto filter = filtered.find(counted[i]);
        // The filter narrows the sample's count, not the rows compared below, so a compared table
        // must hold all of the sample's rows.
        const std::string strWhere = filter == filtered.end() ? std::string() : " WHERE " + filter->second;
        EXPECT_EQ(loaded.results[i][0][0], SampleRows("SELECT COUNT(*) FROM " + Quoted(counted[i]) + strWhere)[0][0])
            << counted[i];
    }
    for (std::size_t t = 0; t < compared.size(); ++t)
    {
        const CCompared& table = compared[t];
        // Taken from the sample's schema in cid order, so the order of the columns is checked as
        // well as their names.
        std::vector<std::string> sampleColumns;
        for (const auto& row : SampleRows("SELECT name FROM pragma_table_info('" + std::string(table.pszTable) + "') ORDER BY cid"))
            if (leftOut.count(table.pszTable + ("." + row[0])) == 0)
                sampleColumns.push_back(TargetName(table.pszTable, row[0], renamed));
        EXPECT_EQ(loaded.columns[t], sampleColumns) << table.pszTable;
        const CRows& loadedRows = loaded.results[counted.size() + t];
        const CRows sampleRows = SampleRows(SampleQuery(table));
        ASSERT_EQ(loadedRows.size(), sampleRows.size()) << table.pszTable;
        for (std::size_t r = 0; r < sampleRows.size(); ++r)
        {
            ASSERT_EQ(loadedRows[r].size(), table.columns.size()) << table.pszTable << " row " << r + 1;
            for (std::size_t c = 0; c < table.columns.size(); ++c)
            {
                const ColumnKind nKind = table.columns[c].nKind;
                const std::string& strLoaded = loadedRows[r][c];
                // The engine's number is shortened here and the sample's in AsReadBack, so
                // "5000.00" and "5000" meet as "5000".
                EXPECT_EQ(nKind == ColumnKind::Number ? CSampleReadBack::Shortest(strLoaded) : strLoaded,
                          AsReadBack(sampleRows[r][c], nKind, loaded.bEncodedTexts))
                    << table.pszTable << " row " << r + 1 << " column " << table.columns[c].pszName;
            }
        }
    }
}
