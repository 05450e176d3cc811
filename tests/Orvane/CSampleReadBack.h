#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CString.h"

class CDerbyRunner;
class CH2Runner;

// The sample database read back from a script made of it: the script loaded into the engine that
// stands in for its product (Derby for DB2, H2's MSSQLServer mode for SQL Server), the tables it
// made listed, each counted table counted, and every value of the compared tables read back
// beside the sample's own, read through the SQLite ODBC driver. Between them the compared tables
// hold quotes, accents, text beyond the BMP, a line break, NULL in every nullable column,
// decimals, a date and a time, a float, and bytes 00, 27 and FF. The program's end-to-end tests
// (the console's and the window's) compare their scripts through it, so that both hold the
// same bar. A column the user left out of the target ("table.column") is read back as absent:
// the compared table's columns, as the engine's catalog lists them, are the sample's without it.
// A compared table the user left out or renamed ("table") is not compared. A column the user
// renamed ("table.column" to its new name) is read back under its new name.
class CSampleReadBack
{
public:
    // A query's rows, each value as text; NULL reads "NULL".
    using CRows = std::vector<std::vector<std::string>>;
    // The new name of each renamed column, by "table.column".
    using CRenamed = std::map<std::string, std::string>;
    // The row filter of each filtered table, as a condition on the sample, by table.
    using CFiltered = std::map<std::string, std::string>;

    struct CLoaded
    {
        // The engine's complaints; empty when the whole script ran.
        std::string strErrors;
        // Statements of forms the engine lacks, left out of the script.
        int nLeftOut = 0;
        // The tables the script made, by name, in order.
        std::vector<std::string> tables;
        // A count of each counted table, then each compared table's rows.
        std::vector<CRows> results;
        // The answers of the further queries a test asked for, in order.
        std::vector<CRows> further;
        // Each compared table's columns as the engine's catalog lists them, in order.
        std::vector<std::vector<std::string>> columns;
        // Derby gives its texts URL encoded, so that every character stays on ij's one line.
        bool bEncodedTexts = false;
    };

    // The sample's tables, by name, in order.
    static std::vector<std::string> SampleTables();
    static CRows SampleRows(const std::string& strQuery);
    // The rows a query gives in a SQLite file read through its ODBC driver, each value as text
    // and NULL as pszNull.
    // A number or time without the zeros that end its fraction.
    static std::string Shortest(std::string strValue);
    static CRows SqliteRows(const CString& strFile, const std::string& strQuery, const char* pszNull);

    // Runs a DB2 script whose tables lie in the schema (as stored) in Derby, in Derby's forms of
    // what it lacks.
    // Further queries (read as Derby prints them) are answered in CLoaded::further.
    static CLoaded LoadDb2Script(const CDerbyRunner& derby, const std::string& strScript, const std::string& strSchema,
                                 const std::vector<std::string>& counted, const std::set<std::string>& leftOut = {},
                                 const std::vector<std::string>& further = {}, const CRenamed& renamed = {});
    // A DB2 script as Derby runs it: the forms Derby lacks given in Derby's own, and DB2's CHR.
    static std::string InDerbyForm(const std::string& strScript, int& nLeftOut);
    // Runs a SQL Server script in H2, split at GO lines as sqlcmd does.
    static CLoaded LoadSqlServerScript(const CH2Runner& h2, const std::string& strScript,
                                       const std::vector<std::string>& counted, const std::set<std::string>& leftOut = {},
                                       const std::vector<std::string>& further = {}, const CRenamed& renamed = {});
    // A SQL Server script's statements as H2 runs them: without what H2 lacks (databases, the
    // session settings, checking keys after their creation).
    static std::vector<std::string> InH2Form(const std::string& strScript);

    // Each counted table holds the sample's number of rows (of those its filter keeps); each
    // compared table holds the sample's columns but the left-out ones, and the sample's rows,
    // value for value.
    static void ExpectSampleRows(const CLoaded& loaded, const std::vector<std::string>& counted,
                                 const std::set<std::string>& leftOut = {}, const CRenamed& renamed = {},
                                 const CFiltered& filtered = {});

private:
    // Moves the catalog's column lists, the last answers, from the results to the columns, and
    // the further queries' answers, before them, to further.
    static void TakeColumns(CLoaded& loaded, std::size_t nCompared, std::size_t nFurther);
};
