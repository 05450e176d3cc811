#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "CTestTools.h"

// Runs a DB2-family script in Apache Derby's ij against a fresh embedded database in a private
// temporary folder, then read-back queries in the same session: one JVM per run, nothing left
// behind. Statements are split as ij splits them (quotes, "--" and nested "/* */" comments, a
// last statement without ';'), and each error is given back with the statement it belongs to.
// Texts are UTF-8. Harness faults (no JVM, ij output that does not follow the script, a query
// that is not one statement) throw std::runtime_error or std::invalid_argument.
class CDerbyRunner
{
public:
    struct CMessage
    {
        std::string strState;         // the SQLSTATE ("42X01"), or "IJ" for ij's own messages
        std::string strText;
    };
    struct CStatement
    {
        std::string strText;          // from its first code character, without comments before it and without ';'
        std::vector<CMessage> errors;
        std::vector<CMessage> warnings;
    };
    // Rows as ij prints them: trailing blanks dropped, SQL NULL reads "NULL". ij cuts object
    // columns (SYSCOLUMNS.COLUMNDATATYPE, COLUMNDEFAULT) at 15 characters ending in '&': CAST
    // them to VARCHAR, as SelectColumns does. Column labels as ij prints them (cut to the
    // column's width, ending in '&'); they must not contain '|'. ij cuts a header wider than
    // 1024 characters, so a wider result throws: select fewer columns or CAST them shorter.
    struct CQuery : CStatement
    {
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;
    };
    struct CResult
    {
        std::vector<CStatement> statements;   // the script's statements in order
        std::vector<CQuery> queries;          // the read-back queries in the order given
        std::string strOutput;                // ij's whole output, for a failure message

        // One line per error of a statement or query ("ERROR 42X94: ... in: CREATE TABLE ..."),
        // empty when everything ran.
        std::vector<std::string> DescribeErrors() const;
    };

    // Finds java ($JAVA_HOME/bin, then PATH) and Derby's jars ($DERBY_HOME/lib when set,
    // otherwise /usr/share/java as Debian's derby-tools installs them).
    CDerbyRunner();

    // Empty when Java and Derby were found; otherwise what is missing, for ORVANE_REQUIRE_TOOL.
    const std::string& GetMissing() const { return m_strMissing; }

    // Queries are single statements without ';'.
    CResult RunFile(const std::filesystem::path& pathScript, const std::vector<std::string>& queries = {}) const;
    CResult RunText(const std::string& strScript, const std::vector<std::string>& queries = {}) const;

    // A read-back query of a table's columns in their order: COLUMNNAME, COLUMNTYPE
    // ("INTEGER NOT NULL"), COLUMNDEFAULT (up to 500 characters), IDENTITYSTART,
    // IDENTITYINCREMENT (NULL unless an identity). Names are matched
    // as stored: as quoted in the script, upper case when unquoted.
    static std::string SelectColumns(const std::string& strSchema, const std::string& strTable);
    // The script with DB2's CHR function defined in every schema it sets (and in the first one):
    // Derby lacks CHR and looks an unqualified function up in the current schema.
    static std::string WithChrFunction(const std::string& strScript);

private:
    std::vector<std::string> BuildArguments(const std::filesystem::path& pathFolder) const;

    std::string m_strJava;
    std::string m_strClassPath;
    std::string m_strMissing;
};
